// The database tool's dbconfig.cfg: the aliases it adds join the user's others, and a file
// it cannot write anew stays as it was while the tool says it failed.

#include "dbengine/ConnectionString.h"
#include "dbengine/Session.h"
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
    // aliases added to that folder's dbconfig.cfg; `outras`: options given after (a later
    // --password or --login takes the place of the first).
    Saida iniciaComAliases(const QString& pasta, const QStringList& outras = {}) const
    {
        writeFile("fonte/schema/01_t.sql", "CREATE TABLE T (Cod INTEGER PRIMARY KEY);");
        QProcess ferramenta;
        ferramenta.start(QDir(QCoreApplication::applicationDirPath()).filePath("quoven-db"),
                         QStringList{"init", pasta, "--server", path("dados"), "--catalog", "q", "--password", "senha-de-teste",
                                     "--source", path("fonte"), "--replace", "--aliases"}
                             + outras);
        EXPECT_TRUE(ferramenta.waitForFinished(120000));
        return {ferramenta.exitStatus() == QProcess::NormalExit ? ferramenta.exitCode() : -1,
                QString::fromLocal8Bit(ferramenta.readAllStandardError())};
    }

    // The database the tool makes, byte for byte; empty when there is none.
    QByteArray banco() const { return readFile("dados/q.db"); }
    // What stands in the database's folder.
    QStringList pastaDoBanco() const { return QDir(path("dados")).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

// A dbconfig.cfg that cannot be written anew fails the init as a whole: the aliases are
// written last before the new database takes its place, so that the database, the one there
// before or none, stays as it was too.
TEST_F(FerramentaBaseTest, TheAliasesFileKeepsTheUsersAliasesOrStaysAsItWas)
{
    const QByteArray doUsuario = "OUTRA#DSN=OUTRA;UID=u;PWD=segredo;DBQ=outra\r\nTERCEIRA#DSN=T;UID=t;PWD=x;DBQ=t\r\n";
    struct Case {
        const char* name;
        bool cheio;
        bool comBanco; // a database made before
    };
    const Case cases[] = {
        {"room on the disk", false, false},
        {"a full disk, a database there", true, true},
        {"a full disk, no database yet", true, false},
    };
    int numero = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pasta = path(QStringLiteral("pasta%1").arg(++numero));
        std::optional<DiscoPequeno> disco;
        if (c.cheio) {
            disco.emplace(pasta, 64);
            if (!disco->montado())
                GTEST_SKIP() << "no small disk can be mounted here";
        }
        QDir().mkpath(pasta);
        const QString config = QDir(pasta).filePath("dbconfig.cfg");
        writeFile(QDir(folder()).relativeFilePath(config), doUsuario);
        QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        if (c.cheio) {
            // What is left of the disk taken by another file.
            QFile enchimento(QDir(pasta).filePath("enchimento"));
            ASSERT_TRUE(enchimento.open(QIODevice::WriteOnly));
            const QByteArray bloco(4096, 'x');
            while (enchimento.write(bloco) == bloco.size() && enchimento.flush()) {
            }
        }
        if (!c.comBanco)
            QFile::remove(path("dados/q.db"));
        ASSERT_EQ(!banco().isEmpty(), c.comBanco);
        const QByteArray bancoAntes = banco();
        const Saida saida = iniciaComAliases(pasta);
        const QByteArray escrito = readFile(QDir(folder()).relativeFilePath(config));
        if (c.cheio) {
            EXPECT_EQ(saida.codigo, 1);
            EXPECT_EQ(saida.erros.trimmed(), "quoven-db: " + config + " cannot be written: "
                                                 + QString::fromLocal8Bit(std::strerror(ENOSPC)) + "; it is as it was");
            EXPECT_EQ(escrito, doUsuario);
            EXPECT_TRUE(QDir(pasta).entryList({".*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
            EXPECT_TRUE(banco() == bancoAntes) << "the database as it was";
            EXPECT_EQ(pastaDoBanco(), c.comBanco ? QStringList{"q.db"} : QStringList());
        } else {
            EXPECT_EQ(saida.codigo, 0) << saida.erros.toStdString();
            EXPECT_TRUE(escrito.startsWith(doUsuario + "QUOVEN_SQL#")) << escrito.toStdString();
            EXPECT_TRUE(escrito.contains("\r\nQUOVEN_ORA#")) << escrito.toStdString();
            EXPECT_EQ(QFileInfo(config).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                      QFile::ReadOwner | QFile::WriteOwner)
                << "readable by its owner only";
            EXPECT_EQ(pastaDoBanco(), QStringList{"q.db"});
        }
    }
}

// What the alias lines cannot hold as the program reads them is refused before anything is
// written: a line end; a text the program finds wherever it stands in a connection string,
// quoted or not (its replica option, its options VERSAO and STARTLOG, a provider's name, the
// name of a key written after the value); a character the file's code page does not have.
TEST_F(FerramentaBaseTest, AValueTheAliasLinesCannotHoldIsRefusedBeforeAnythingIsWritten)
{
    const QString pasta = path("pasta");
    QDir().mkpath(pasta);
    writeFile("pasta/dbconfig.cfg", "CTRACESSO#DSN=A;UID=a;PWD=A\xc7\xc3O\r\n"); // the code page
    ASSERT_EQ(iniciaComAliases(pasta).codigo, 0);
    const QByteArray configAntes = readFile("pasta/dbconfig.cfg");
    const QByteArray bancoAntes = banco();
    struct Case {
        const char* opcao;
        QString valor;
        const char* oQue;
        const char* porque;
    };
    const Case cases[] = {
        {"--password", "a\r\nCTRACESSO#x", "the password", "it holds a line end"},
        {"--password", "a\nb", "the password", "it holds a line end"},
        {"--password", "x;Replica=y", "the password",
         "it holds \";replica=\", which the program reads wherever it stands in a connection string"},
        {"--password", "conversao", "the password",
         "it holds \"VERSAO\", which the program reads wherever it stands in a connection string"},
        {"--password", "Oracle2024", "the password",
         "it holds \"ORACLE\", which the program reads wherever it stands in a connection string"},
        {"--password", "x\"sqloledb\"", "the password",
         "it holds \"SQLOLEDB\", which the program reads wherever it stands in a connection string"},
        {"--login", "sem;password", "the login",
         "it holds \"Password\", which the program reads wherever it stands in a connection string"},
        {"--password", QStringLiteral("\u0141\u00f3d\u017a"), "the password", "the file's code page (Windows-1252) has no \"\u0141\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valor.toStdString());
        const Saida saida = iniciaComAliases(pasta, {c.opcao, c.valor});
        EXPECT_EQ(saida.codigo, 1);
        EXPECT_EQ(saida.erros.trimmed(), QStringLiteral("quoven-db: %1 cannot be written to %2: %3; nothing was changed")
                                             .arg(QLatin1String(c.oQue), QDir(pasta).filePath("dbconfig.cfg"),
                                                  QString::fromUtf8(c.porque)));
        EXPECT_TRUE(readFile("pasta/dbconfig.cfg") == configAntes) << "dbconfig.cfg as it was";
        EXPECT_TRUE(banco() == bancoAntes) << "the database as it was";
        EXPECT_EQ(pastaDoBanco(), QStringList{"q.db"});
    }
}

// A ";", quotes, blanks, "#" and "=" in a value are quoted as connection strings quote them:
// both new aliases log in with the very login and password. The other lines stay byte for
// byte, the file in its code page or in UTF-8 as it was.
TEST_F(FerramentaBaseTest, QuotedValuesLogInAndTheOtherLinesStayByteForByte)
{
    struct Case {
        const char* name;
        QByteArray user;
        QString password;
        bool codePage;
    };
    const Case cases[] = {
        {"the code page", "CTRACESSO#DSN=A;UID=a;PWD=A\xc7\xc3O\r\n", QStringLiteral(" p;w\"d'#=\u00c7 "), true},
        {"UTF-8", "CTRACESSO#DSN=A;UID=a;PWD=A\xc3\x87\xc3\x83O\r\n", QStringLiteral(" p;w\"d'#=\u0141 "), false},
    };
    const QString login = QStringLiteral("ana;b");
    int numero = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pasta = path(QStringLiteral("pasta%1").arg(++numero));
        QDir().mkpath(pasta);
        const QString relativo = QDir(folder()).relativeFilePath(QDir(pasta).filePath("dbconfig.cfg"));
        writeFile(relativo, c.user);
        // A database of each case's own: the engine keeps the sessions it opened.
        const Saida saida = iniciaComAliases(pasta, {"--password", c.password, "--login", login, "--catalog",
                                                     QStringLiteral("q%1").arg(numero)});
        ASSERT_EQ(saida.codigo, 0) << saida.erros.toStdString();
        const QByteArray escrito = readFile(relativo);
        EXPECT_TRUE(escrito.startsWith(c.user)) << escrito.toStdString();
        const ConfigText lido = readConfigText(escrito);
        EXPECT_EQ(lido.codePage, c.codePage);
        ASSERT_EQ(lido.lines.size(), 3) << escrito.toStdString();
        for (const QString& linha : lido.lines.mid(1)) {
            SCOPED_TRACE(linha.toStdString());
            const QString conexao = linha.mid(configAlias(linha).size() + 1);
            const auto alvo = dbengine::parseConnectionString(conexao, pasta);
            EXPECT_EQ(alvo.login, login);
            EXPECT_EQ(alvo.password, c.password);
            EXPECT_NO_THROW(dbengine::Session::open(conexao, pasta));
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
