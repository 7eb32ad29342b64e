/*
 * Reads a text file as lines and writes text to a file. Each failure becomes a RunTimeError from
 * kOrigem: 75 when the file cannot be opened, 57 when reading or writing fails.
 */
#include "shell/data/ArquivoTexto.h"

#include "platform/file/ReadFile.h"
#include "platform/error/RunTimeError.h"
#include "platform/folder/ConfigFile.h"

#include <QFile>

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

} // namespace

QStringList fnLerLinhasTexto(const QString& sCaminho)
{
    QFile arquivo;
    if (!userfile::openToRead(arquivo, sCaminho))
        erroAcesso(sCaminho);
    const QByteArray bytes = arquivo.readAll();
    // readAll does not throw, so a failed read is detected only through error() afterwards.
    if (arquivo.error() != QFileDevice::NoError)
        erroES(sCaminho);
    return readConfigText(bytes).lines;
}

void sbGravarTexto(const QString& sCaminho, const QString& sTexto, bool bAnexar)
{
    constexpr QFileDevice::Permissions kDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile arquivo(sCaminho);
    // bAnexar keeps the current contents and writes at the end; otherwise the file is emptied
    // first.
    const QIODevice::OpenMode modo = QIODevice::WriteOnly | (bAnexar ? QIODevice::Append : QIODevice::Truncate);
    if (!arquivo.open(modo, kDono))
        erroAcesso(sCaminho);
    // Any bit beyond owner and user read and write resets the file to owner read and write; the
    // permissions given to open apply only when it creates the file.
    if (arquivo.permissions() & ~(kDono | QFileDevice::ReadUser | QFileDevice::WriteUser))
        arquivo.setPermissions(kDono); // a log left open to others before is closed to them
    const QByteArray bytes = sTexto.toUtf8();
    // A short write or a failed flush counts as an I/O error, so data left in the buffer is not
    // silently lost.
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush())
        erroES(sCaminho);
}
