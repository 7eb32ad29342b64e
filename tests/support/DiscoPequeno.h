#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A file system of its own on `pasta` while it lives: a tmpfs of `kib` KiB (a disk that
// fills up for every program, the tools run by a test among them), or an ext2 image on a
// loop device (a file system without a reservation of room, fallocate(2)). Mounting needs
// the superuser's powers: montado() is false where the test cannot have it.
class DiscoPequeno {
public:
    enum class Tipo { Tmpfs, Ext2 };

    DiscoPequeno(const QString& pasta, qint64 kib, Tipo tipo = Tipo::Tmpfs)
        : m_pasta(pasta)
    {
        QDir().mkpath(pasta);
        if (tipo == Tipo::Tmpfs) {
            m_montado = executa("mount", {"-t", "tmpfs", "-o", QStringLiteral("size=%1k,mode=0755").arg(kib), "tmpfs", pasta});
            return;
        }
        const QString imagem = m_imagens.filePath("ext2.img");
        QFile arquivo(imagem);
        m_montado = arquivo.open(QIODevice::WriteOnly) && arquivo.resize(kib * 1024);
        arquivo.close();
        m_montado = m_montado && executa("mkfs.ext2", {"-q", "-F", imagem}) && executa("mount", {"-o", "loop", imagem, pasta});
    }
    ~DiscoPequeno()
    {
        if (m_montado)
            executa("umount", {m_pasta});
    }
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;

    bool montado() const { return m_montado; }

private:
    static bool executa(const QString& programa, const QStringList& argumentos)
    {
        QProcess processo;
        processo.start(programa, argumentos);
        return processo.waitForFinished(30000) && processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
    }

    QString m_pasta;
    QTemporaryDir m_imagens;
    bool m_montado = false;
};
