/*
 * Turns a configuration file's bytes into lines and turns text back into bytes in the same
 * encoding. readConfigText settles the encoding once for the whole file and then cuts the lines as
 * bytes, keeping each line's raw bytes beside its text. configBytes, given the codePage flag it
 * returned, writes edited lines so that untouched ones can stay byte for byte as read.
 */
#include "platform/folder/ConfigFile.h"

#include "platform/report/WinAnsi.h"

#include <QStringDecoder>

ConfigText readConfigText(const QByteArray& bytes)
{
    ConfigText read;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes); // decoded whole only to learn whether it is UTF-8
    // One invalid sequence anywhere puts every line in the code page: a lone byte 0xE9 followed by
    // a blank is no UTF-8, so the whole file is read byte by byte.
    read.codePage = utf8.hasError();
    const auto decoded = [&read](QByteArrayView line) {
        if (!read.codePage)
            return QString::fromUtf8(line);
        QString text;
        text.reserve(line.size());
        for (const char c : line)
            text += report::fromWinAnsi(static_cast<unsigned char>(c));
        return text;
    };
    // The line ends are single bytes in both encodings: the file is cut into lines as bytes.
    QByteArrayView body(bytes);
    // The mark is only taken off in UTF-8; in the code page those three bytes stay characters of
    // the first line.
    if (!read.codePage && body.startsWith("\xEF\xBB\xBF")) {
        read.byteOrderMark = body.first(3).toByteArray();
        body = body.sliced(3);
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c != '\r' && c != '\n')
            continue;
        read.lines << decoded(body.sliced(start, i - start));
        // CR LF counts as one end: "a\r\nb" gives lines "a" and "b", and written "a\r\n" and "b".
        if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n')
            ++i;
        read.written << body.sliced(start, i + 1 - start).toByteArray();
        start = i + 1;
    }
    // A last line with no end is kept; after a final line end nothing is added, so no empty line
    // appears.
    if (start < body.size()) {
        read.lines << decoded(body.sliced(start));
        read.written << body.sliced(start).toByteArray();
    }
    return read;
}

QString configAlias(const QString& line)
{
    const qsizetype hash = line.indexOf(u'#');
    // Both "#x" (hash at 0) and a line without "#" (-1) give an empty alias.
    return hash > 0 ? line.left(hash) : QString();
}

std::optional<QChar> outsideCodePage(QStringView text)
{
    for (const QChar c : text) {
        if (!report::winAnsiByte(c))
            return c;
    }
    return std::nullopt;
}

QByteArray configBytes(const QString& text, bool codePage)
{
    if (!codePage)
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes += char(report::winAnsiByte(c).value_or('?'));
    return bytes;
}
