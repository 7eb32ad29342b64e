/*
 * Checks that a path names a runnable file and starts a program detached through QProcess, giving
 * its pid or the reason it failed.
 */
#include "platform/process/Process.h"

#include <QFileInfo>
#include <QProcess>

namespace processo {

bool executavel(const QString& caminho)
{
    if (caminho.isEmpty())
        return false;
    const QFileInfo arquivo(caminho);
    return arquivo.exists() && arquivo.isFile() && arquivo.isExecutable();
}

Inicio inicia(const QString& programa, const QStringList& argumentos)
{
    Inicio r;
    QProcess p;
    p.setProgram(programa);
    p.setArguments(argumentos);
    // The child reads the null device, so it never waits on this program's input.
    p.setStandardInputFile(QProcess::nullDevice());
    r.iniciado = p.startDetached(&r.pid);
    if (!r.iniciado)
        r.erro = p.errorString();
    return r;
}

} // namespace processo
