// The database tool's dbconfig.cfg: the aliases it adds join the user's others, and a file
// it cannot write anew stays as it was while the tool says it failed.

#include "dbengine/ConnectionString.h"
#include "dbengine/DatabaseHandle.h"
#include "dbengine/Session.h"
#include "platform/folder/ConfigFile.h"
#include "support/DiscoPequeno.h"
#include "support/ProgramFolderFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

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

    // Runs quoven-db to its end; its exit code and the most memory it held (KiB).
    struct Medida {
        int codigo = -1;
        long picoKb = 0;
    };
    static Medida rodaMedindo(const QStringList& argumentos)
    {
        const QByteArray programa = QFile::encodeName(QDir(QCoreApplication::applicationDirPath()).filePath("quoven-db"));
        std::vector<QByteArray> textos{programa};
        for (const QString& argumento : argumentos)
            textos.push_back(QFile::encodeName(argumento));
        std::vector<char*> argv;
        for (QByteArray& texto : textos)
            argv.push_back(texto.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int erro = posix_spawn(&pid, programa.constData(), &acoes, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&acoes);
        if (erro != 0)
            return {};
        int estado = 0;
        rusage uso{};
        if (::wait4(pid, &estado, 0, &uso) != pid)
            return {};
        return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, uso.ru_maxrss};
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
// other line stays once, byte for byte with its end, ahead of them; so does a byte-order mark.
// The new lines end as the file's first line does.
TEST_F(FerramentaBaseTest, TheAliasesFileIsReadAsTheClientReadsIt)
{
    struct Case {
        const char* name;
        QByteArray user;
        QByteArray kept; // the other lines, as the file must begin
        QByteArray end;  // of the new lines
    };
    const Case cases[] = {
        {"line feeds, a blank line", "QUOVEN_SQL#DSN=velha\nPROD#DSN=P;UID=u;PWD=p\n\nCTRACESSO#DSN=A;UID=a;PWD=a\n",
         "PROD#DSN=P;UID=u;PWD=p\n\nCTRACESSO#DSN=A;UID=a;PWD=a\n", "\n"},
        {"old aliases after another", "PROD#DSN=P\nQUOVEN_SQL#DSN=velha\nquoven_ora#DSN=velha\n# nota\n", "PROD#DSN=P\n# nota\n",
         "\n"},
        {"carriage returns, the last line open", "PROD#DSN=P\rCTRACESSO#DSN=A", "PROD#DSN=P\rCTRACESSO#DSN=A\r", "\r"},
        {"the code page, mixed ends", "CAF\xc9#DSN=C;PWD=\xe7\xe3o\r\nQUOVEN_SQL#DSN=velha\r\n QUOVEN_SQL#DSN=outra\n",
         "CAF\xc9#DSN=C;PWD=\xe7\xe3o\r\n QUOVEN_SQL#DSN=outra\n", "\r\n"},
        {"UTF-8", "CAF\xc3\x89#DSN=C;PWD=\xc3\xa7\xc3\xa3o\n", "CAF\xc3\x89#DSN=C;PWD=\xc3\xa7\xc3\xa3o\n", "\n"},
        {"a byte-order mark", "\xef\xbb\xbfPROD#DSN=P\nQUOVEN_ORA#DSN=velha", "\xef\xbb\xbfPROD#DSN=P\n", "\n"},
        {"a byte-order mark, an old alias first", "\xef\xbb\xbfQUOVEN_SQL#DSN=velha\r\nPROD#DSN=P\r\n",
         "\xef\xbb\xbfPROD#DSN=P\r\n", "\r\n"},
        {"only a byte-order mark", "\xef\xbb\xbf", "\xef\xbb\xbf", "\r\n"},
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
        const QByteArray depois = escrito.mid(c.kept.size());
        const QStringList novas = readConfigText(depois).lines;
        ASSERT_EQ(novas.size(), 2) << escrito.toStdString();
        EXPECT_TRUE(novas[0].startsWith("QUOVEN_SQL#") && novas[0].contains("Initial Catalog=q")) << novas[0].toStdString();
        EXPECT_TRUE(novas[1].startsWith("QUOVEN_ORA#")) << novas[1].toStdString();
        EXPECT_EQ(depois, novas[0].toUtf8() + c.end + novas[1].toUtf8() + c.end);
    }
}

// A statement over every sale inside the upgrade's one transaction keeps the original of each
// page it changes until it ends: past a few megabytes they go to a temporary file, and the
// upgrade takes hardly more memory than one whose migration changes nothing.
TEST_F(FerramentaBaseTest, AnUpgradeThatChangesEverySaleTakesTheMemoryOfOneThatChangesNone)
{
    // Sales, and a list that triggers keep as they are written, as the business's summaries.
    const QByteArray vendas = "CREATE TABLE VENDA (Id INTEGER NOT NULL PRIMARY KEY, Loja INTEGER NOT NULL, Texto VARCHAR(2000));\n"
                              "CREATE INDEX IX_VENDA_LOJA ON VENDA (Loja);\n"
                              "CREATE TABLE VENDA_LOJA (Id INTEGER NOT NULL PRIMARY KEY, Loja INTEGER NOT NULL);\n"
                              "CREATE TRIGGER TR_VENDA_LOJA AFTER UPDATE OF Loja ON VENDA\n"
                              "BEGIN\n"
                              "    UPDATE VENDA_LOJA SET Loja = NEW.Loja WHERE Id = NEW.Id;\n"
                              "END;\n";
    writeFile("base/schema/01_vendas.sql", vendas);
    writeFile("todas/schema/01_vendas.sql", vendas);
    writeFile("todas/schema/02_lojas.sql", "UPDATE VENDA SET Loja = Loja + 1;\n");
    writeFile("nenhuma/schema/01_vendas.sql", vendas);
    writeFile("nenhuma/schema/02_lojas.sql", "UPDATE VENDA SET Loja = Loja + 1 WHERE Id < 0;\n");
    ASSERT_EQ(rodaMedindo({"init", folder(), "--catalog", "todas", "--password", "senha-de-teste", "--source", path("base")}).codigo, 0);
    constexpr int kVendas = 25000; // 50 MB of them
    {
        QString erro;
        const auto banco = dbengine::DatabaseHandle::open(path("dados/todas.db"), false, &erro);
        ASSERT_TRUE(banco) << erro.toStdString();
        ASSERT_TRUE(banco->exec(QByteArray("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                           + QByteArray::number(kVendas) + ") INSERT INTO VENDA SELECT i, i % 200, hex(zeroblob(1000)) FROM n;"
                                           "INSERT INTO VENDA_LOJA SELECT Id, Loja FROM VENDA")
                                    .constData(),
                                &erro))
            << erro.toStdString();
    }
    ASSERT_TRUE(QFile::copy(path("dados/todas.db"), path("dados/nenhuma.db")));

    const Medida nenhuma = rodaMedindo({"upgrade", folder(), "--catalog", "nenhuma", "--source", path("nenhuma")});
    const Medida todas = rodaMedindo({"upgrade", folder(), "--catalog", "todas", "--source", path("todas")});
    ASSERT_EQ(nenhuma.codigo, 0);
    ASSERT_EQ(todas.codigo, 0);
    EXPECT_LE(todas.picoKb, nenhuma.picoKb * 5 / 4 + 8192) << "every sale " << todas.picoKb << " KiB, none " << nenhuma.picoKb << " KiB";
    const auto banco = dbengine::DatabaseHandle::open(path("dados/todas.db"), false);
    ASSERT_TRUE(banco);
    sqlite3_stmt* soma = nullptr;
    sqlite3_prepare_v2(banco->db(), "SELECT SUM(Loja) - SUM(Id % 200) FROM VENDA_LOJA", -1, &soma, nullptr);
    ASSERT_EQ(sqlite3_step(soma), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(soma, 0), kVendas);
    sqlite3_finalize(soma);
}

// An init stopped by a signal on its way (SIGTERM, Ctrl-C, a closed terminal) leaves nothing
// beside the database: neither the new one it was building nor its journals.
TEST_F(FerramentaBaseTest, AnInitStoppedOnItsWayLeavesNothingBesideTheDatabase)
{
    const QStringList init = {"init", folder(), "--catalog", "q", "--password", "senha-de-teste", "--replace"};
    ASSERT_EQ(rodaMedindo(init).codigo, 0);
    struct Case {
        const char* name;
        int sinal;
        const char* quando; // the file whose coming the signal waits for
    };
    const Case cases[] = {
        {"SIGTERM as the new database comes", SIGTERM, "dados/q.db.new"},
        {"SIGTERM while it is written", SIGTERM, "dados/q.db.new-journal"},
        {"Ctrl-C while it is written", SIGINT, "dados/q.db.new-journal"},
        {"a closed terminal while it is written", SIGHUP, "dados/q.db.new-journal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The moment can pass before the signal is sent (a fast machine): tried again.
        bool parado = false;
        for (int tentativa = 0; tentativa < 20 && !parado; ++tentativa) {
            QProcess ferramenta;
            ferramenta.start(QDir(QCoreApplication::applicationDirPath()).filePath("quoven-db"), init);
            ASSERT_TRUE(ferramenta.waitForStarted());
            while (!QFileInfo::exists(path(c.quando)) && ferramenta.state() == QProcess::Running)
                QThread::usleep(100);
            ::kill(pid_t(ferramenta.processId()), c.sinal);
            ASSERT_TRUE(ferramenta.waitForFinished(120000));
            parado = ferramenta.exitStatus() == QProcess::CrashExit;
            EXPECT_EQ(pastaDoBanco(), QStringList{"q.db"});
        }
        EXPECT_TRUE(parado) << "never stopped on its way";
    }
}
