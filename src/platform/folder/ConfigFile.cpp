#include "platform/folder/ConfigFile.h"

#include "platform/report/WinAnsi.h"

#include <QStringDecoder>

ConfigText readConfigText(const QByteArray& bytes)
{
    ConfigText read;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    read.codePage = utf8.hasError();
    if (read.codePage) {
        text.clear();
        text.reserve(bytes.size());
        for (const char c : bytes)
            text += report::fromWinAnsi(static_cast<unsigned char>(c));
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        read.lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        read.lines << text.mid(start);
    return read;
}

QString configAlias(const QString& line)
{
    const qsizetype hash = line.indexOf(u'#');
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
