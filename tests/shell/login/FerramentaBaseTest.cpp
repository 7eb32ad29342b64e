// The database tool's dbconfig.cfg: the aliases it adds join the user's others, and a file
// it cannot write anew stays as it was while the tool says it failed.

#include "support/DiscoPequeno.h"
#include "support/ProgramFolderFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

class FerramentaBaseTest : public ProgramFolderFixture {
protected:
    struct Saida {
        int codigo = -1;
        QString erros;
    };

    // quoven-db init of a database of one table outside the program folder `pasta`, its
    // aliases added to that folder's dbconfig.cfg.
    Saida iniciaComAliases(const QString& pasta) const
    {
        writeFile("fonte/schema/01_t.sql", "CREATE TABLE T (Cod INTEGER PRIMARY KEY);");
        QProcess ferramenta;
        ferramenta.start(QDir(QCoreApplication::applicationDirPath()).filePath("quoven-db"),
                         {"init", pasta, "--server", path("dados"), "--catalog", "q", "--password", "senha-de-teste",
                          "--source", path("fonte"), "--replace", "--aliases"});
        EXPECT_TRUE(ferramenta.waitForFinished(120000));
        return {ferramenta.exitStatus() == QProcess::NormalExit ? ferramenta.exitCode() : -1,
                QString::fromLocal8Bit(ferramenta.readAllStandardError())};
    }
};

} // namespace

TEST_F(FerramentaBaseTest, TheAliasesFileKeepsTheUsersAliasesOrStaysAsItWas)
{
    const QByteArray doUsuario = "OUTRA#DSN=OUTRA;UID=u;PWD=segredo;DBQ=outra\r\nTERCEIRA#DSN=T;UID=t;PWD=x;DBQ=t\r\n";
    for (const bool cheio : {false, true}) {
        SCOPED_TRACE(cheio ? "a full disk" : "room on the disk");
        const QString pasta = path(cheio ? "cheia" : "livre");
        std::optional<DiscoPequeno> disco;
        if (cheio) {
            disco.emplace(pasta, 64);
            if (!disco->montado())
                GTEST_SKIP() << "no small disk can be mounted here";
        }
        QDir().mkpath(pasta);
        const QString config = QDir(pasta).filePath("dbconfig.cfg");
        writeFile(QDir(folder()).relativeFilePath(config), doUsuario);
        QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        if (cheio) {
            // What is left of the disk taken by another file.
            QFile enchimento(QDir(pasta).filePath("enchimento"));
            ASSERT_TRUE(enchimento.open(QIODevice::WriteOnly));
            const QByteArray bloco(4096, 'x');
            while (enchimento.write(bloco) == bloco.size() && enchimento.flush()) {
            }
        }
        const Saida saida = iniciaComAliases(pasta);
        const QByteArray escrito = readFile(QDir(folder()).relativeFilePath(config));
        if (cheio) {
            EXPECT_EQ(saida.codigo, 1);
            EXPECT_EQ(saida.erros.trimmed(), "quoven-db: " + config + " cannot be written: "
                                                 + QString::fromLocal8Bit(std::strerror(ENOSPC)) + "; it is as it was");
            EXPECT_EQ(escrito, doUsuario);
            EXPECT_TRUE(QDir(pasta).entryList({".*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
        } else {
            EXPECT_EQ(saida.codigo, 0) << saida.erros.toStdString();
            EXPECT_TRUE(escrito.startsWith(doUsuario + "QUOVEN_SQL#")) << escrito.toStdString();
            EXPECT_TRUE(escrito.contains("\r\nQUOVEN_ORA#")) << escrito.toStdString();
            EXPECT_EQ(QFileInfo(config).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                      QFile::ReadOwner | QFile::WriteOwner)
                << "readable by its owner only";
        }
    }
}
