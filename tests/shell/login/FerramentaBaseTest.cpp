// The database tool's dbconfig.cfg: the aliases it adds join the user's others, and a file
// it cannot write anew stays as it was while the tool says it failed.

#include "platform/folder/ConfigFile.h"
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

// The file is read as the client reads it (a line ends at CR LF, CR or LF; UTF-8, else the
// code page): the tool's two aliases replace their old lines, wherever they stood, and every
// other line stays once, as it stands, ahead of them.
TEST_F(FerramentaBaseTest, TheAliasesFileIsReadAsTheClientReadsIt)
{
    struct Case {
        const char* name;
        QByteArray user;
        QByteArray kept; // the other lines, as the file must begin
    };
    const Case cases[] = {
        {"line feeds", "QUOVEN_SQL#DSN=velha\nPROD#DSN=P;UID=u;PWD=p\nCTRACESSO#DSN=A;UID=a;PWD=a\n",
         "PROD#DSN=P;UID=u;PWD=p\r\nCTRACESSO#DSN=A;UID=a;PWD=a\r\n"},
        {"old aliases after another", "PROD#DSN=P\nQUOVEN_SQL#DSN=velha\nquoven_ora#DSN=velha\n# nota\n",
         "PROD#DSN=P\r\n# nota\r\n"},
        {"carriage returns, the last line open", "PROD#DSN=P\rCTRACESSO#DSN=A", "PROD#DSN=P\r\nCTRACESSO#DSN=A\r\n"},
        {"the code page, mixed ends", "CAF\xc9#DSN=C;PWD=\xe7\xe3o\r\nQUOVEN_SQL#DSN=velha\r\n QUOVEN_SQL#DSN=outra\n",
         "CAF\xc9#DSN=C;PWD=\xe7\xe3o\r\n QUOVEN_SQL#DSN=outra\r\n"},
        {"UTF-8", "CAF\xc3\x89#DSN=C;PWD=\xc3\xa7\xc3\xa3o\n", "CAF\xc3\x89#DSN=C;PWD=\xc3\xa7\xc3\xa3o\r\n"},
    };
    int numero = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pasta = path(QStringLiteral("pasta%1").arg(++numero));
        QDir().mkpath(pasta);
        const QString config = QDir(pasta).filePath("dbconfig.cfg");
        writeFile(QDir(folder()).relativeFilePath(config), c.user);
        const Saida saida = iniciaComAliases(pasta);
        EXPECT_EQ(saida.codigo, 0) << saida.erros.toStdString();
        const QByteArray escrito = readFile(QDir(folder()).relativeFilePath(config));
        EXPECT_TRUE(escrito.startsWith(c.kept)) << escrito.toStdString();
        const QStringList novas = readConfigText(escrito.mid(c.kept.size())).lines;
        ASSERT_EQ(novas.size(), 2) << escrito.toStdString();
        EXPECT_TRUE(novas[0].startsWith("QUOVEN_SQL#") && novas[0].contains("Initial Catalog=q")) << novas[0].toStdString();
        EXPECT_TRUE(novas[1].startsWith("QUOVEN_ORA#")) << novas[1].toStdString();
    }
}
