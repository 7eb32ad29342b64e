#include "support/TravasDoProcesso.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QStringList umaLeitura()
{
    QFile lista(QStringLiteral("/proc/locks"));
    if (!lista.open(QIODevice::ReadOnly))
        return {QStringLiteral("/proc/locks: ") + lista.errorString()};
    const QByteArray processo = QByteArray::number(qint64(::getpid()));
    QStringList minhas;
    for (const QByteArray& linha : lista.readAll().split('\n')) {
        QList<QByteArray> campos = linha.simplified().split(' ');
        campos.removeAll("->"); // a lock waited for
        if (campos.size() >= 8 && campos[4] == processo)
            minhas << QString::fromLatin1(campos.mid(1).join(' '));
    }
    minhas.sort();
    minhas.removeDuplicates();
    return minhas;
}

} // namespace

QStringList travasDoProcesso()
{
    // The kernel lists the locks of every process a page at a time: another process that takes
    // or drops one meanwhile shifts the list, and a lock is listed twice or not at all. Two
    // readings that agree are the list.
    QStringList anterior = umaLeitura();
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        QStringList atual = umaLeitura();
        if (atual == anterior)
            return atual;
        anterior = std::move(atual);
    }
    return anterior;
}

bool travaEm(const QStringList& travas, const QString& caminho)
{
    struct stat arquivo {};
    if (::stat(QFile::encodeName(caminho).constData(), &arquivo) != 0)
        return false;
    // The file's field ends with its inode.
    const QString inode = QStringLiteral(":%1").arg(qulonglong(arquivo.st_ino));
    for (const QString& trava : travas) {
        if (trava.split(u' ').value(4).endsWith(inode))
            return true;
    }
    return false;
}
