#include "shell/data/ArquivoTexto.h"

#include "platform/error/RunTimeError.h"

#include <QFile>
#include <QStringDecoder>

namespace {

const QString kOrigem = QStringLiteral("Quoven");

[[noreturn]] void erroAcesso(const QString& caminho)
{
    throw RunTimeError(75, kOrigem, QStringLiteral("Path/File access error: %1").arg(caminho));
}

[[noreturn]] void erroES(const QString& caminho)
{
    throw RunTimeError(57, kOrigem, QStringLiteral("Device I/O error: %1").arg(caminho));
}

// Code points of the bytes 0x80 to 0x9F; the five bytes the code page leaves undefined keep
// their own value, as Windows maps them.
const char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString fnDecodificarTexto(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto;

    texto.clear();
    texto.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        texto += (b >= 0x80 && b < 0xA0) ? QChar(kWindows1252[b - 0x80]) : QChar(b);
    }
    return texto;
}

QStringList fnLerLinhasTexto(const QString& sCaminho)
{
    QFile arquivo(sCaminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        erroAcesso(sCaminho);
    const QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        erroES(sCaminho);

    QString texto = fnDecodificarTexto(bytes);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);

    QStringList linhas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        linhas << texto.mid(inicio, i - inicio);
        if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n'))
            ++i;
        inicio = i + 1;
    }
    if (inicio < texto.size())
        linhas << texto.mid(inicio);
    return linhas;
}

void sbGravarTexto(const QString& sCaminho, const QString& sTexto, bool bAnexar)
{
    constexpr QFileDevice::Permissions kDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile arquivo(sCaminho);
    const QIODevice::OpenMode modo = QIODevice::WriteOnly | (bAnexar ? QIODevice::Append : QIODevice::Truncate);
    if (!arquivo.open(modo, kDono))
        erroAcesso(sCaminho);
    if (arquivo.permissions() & ~(kDono | QFileDevice::ReadUser | QFileDevice::WriteUser))
        arquivo.setPermissions(kDono); // a log left open to others before is closed to them
    const QByteArray bytes = sTexto.toUtf8();
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush())
        erroES(sCaminho);
}
