// The report tool on a machine without a display: it installs definitions and writes PDFs
// without one, and says what is missing where only a display would do.

#include "platform/report/ReportTestSupport.h"
#include "support/DatabaseFixture.h"
#include "support/FifoSemLeitor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace {

class FerramentaRelatorioTest : public DatabaseFixture {
protected:
    struct Saida {
        int codigo = -1;
        QString texto; // what it wrote, stdout and stderr together
    };

    // Makes `ferramenta` the built quoven-report run as a command line of a machine without
    // a display runs it, stopped by the signals of a terminal as a program started there is;
    // the display variables given are set.
    static void prepara(QProcess& ferramenta, const QList<std::pair<QString, QString>>& tela = {})
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        for (const char* variavel : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QUOVEN_REPORT_OUTPUT"})
            ambiente.remove(variavel);
        for (const auto& [variavel, valor] : tela)
            ambiente.insert(variavel, valor);
        ferramenta.setProcessEnvironment(ambiente);
        ferramenta.setChildProcessModifier([] {
            for (const int sinal : {SIGINT, SIGTERM, SIGHUP})
                ::signal(sinal, SIG_DFL);
        });
        ferramenta.setProgram(QDir(QCoreApplication::applicationDirPath()).filePath("quoven-report"));
    }

    // `comando`: a shell's command that runs the tool ("$0" "$@") with the descriptors it
    // hands over; the tool alone when empty.
    Saida executa(const QStringList& argumentos, const QList<std::pair<QString, QString>>& tela = {},
                  const QString& comando = {}) const
    {
        QProcess ferramenta;
        prepara(ferramenta, tela);
        ferramenta.setProcessChannelMode(QProcess::MergedChannels);
        ferramenta.setArguments(argumentos);
        if (!comando.isEmpty()) {
            ferramenta.setArguments(QStringList{"-c", comando, ferramenta.program()} + argumentos);
            ferramenta.setProgram("/bin/sh");
        }
        ferramenta.start();
        EXPECT_TRUE(ferramenta.waitForFinished(120000));
        return {ferramenta.exitStatus() == QProcess::NormalExit ? ferramenta.exitCode() : -1,
                QString::fromLocal8Bit(ferramenta.readAll())};
    }

    // The print of a letter of one page.
    QStringList imprimeCarta(const QString& saida) const
    {
        executa({"install", qEnvironmentVariable("QUOVEN_SOURCE_DIR") + "/tests/platform/report/samples", path("Relatorios")});
        return {"print", path("Relatorios/REL_CR_TESTE_CARTA_SQL.rpt"), "-p", "@CIDADE;Recife;true",
                "-p", "@NOME_ADMINISTRADORA;Exemplo;true", "-o", saida};
    }

    // The print of a report that reads the database.
    QStringList imprimeConsulta(const QString& saida) const
    {
        writeFile("Relatorios/REL_CR_CONSULTA_SQL.rpt", R"({"source": {"kind": "query"}, "columns": [{"field": "Id"}]})");
        return {"print", path("Relatorios/REL_CR_CONSULTA_SQL.rpt"), "-c",
                QStringLiteral("DSN=dados;UID=%1;PWD=%2;DSQ=quoven;").arg(login(), password()), "-q",
                "SELECT 1 AS Id", "-o", saida};
    }

    // The hidden files of replacements in the program folder.
    QStringList escondidos() const { return QDir(folder()).entryList({".*.tmp"}, QDir::Files | QDir::Hidden); }
};

bool pdfInteiro(const QByteArray& bytes)
{
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

} // namespace

TEST_F(FerramentaRelatorioTest, RunsWithoutADisplay)
{
    const QString amostras = qEnvironmentVariable("QUOVEN_SOURCE_DIR") + "/tests/platform/report/samples";
    const QString carta = path("Relatorios/REL_CR_TESTE_CARTA_SQL.rpt");
    const QStringList imprime = {"print", carta, "-p", "@CIDADE;Recife;true", "-p", "@NOME_ADMINISTRADORA;Exemplo;true"};
    // Displays named that do not answer: an X display no server serves, a Wayland socket
    // that is not there.
    int semServidor = 99;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(semServidor))
           || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(semServidor)))
        ++semServidor;
    const QString semTela = "Erro: não há tela para a visualização do relatório; use -o <arquivo.pdf>.";
    struct Caso {
        const char* oQue;
        QStringList argumentos;
        int codigo;
        QString mostra;
        QList<std::pair<QString, QString>> tela = {};
    };
    const Caso casos[] = {
        {"help", {"--help"}, 0, "usage: quoven-report install"},
        {"install", {"install", amostras, path("Relatorios")}, 0, carta},
        {"print into a PDF", imprime + QStringList{"-o", path("carta.pdf")}, 0, path("carta.pdf") + ": 0 registros, 1 páginas"},
        {"print into the preview", imprime, 2, semTela},
        {"print into the preview of an X display that does not answer", imprime, 2, semTela,
         {{"DISPLAY", QStringLiteral(":%1").arg(semServidor)}}},
        {"print into the preview of a Wayland display that does not answer", imprime, 2, semTela,
         {{"WAYLAND_DISPLAY", "quoven-nenhuma"}, {"XDG_RUNTIME_DIR", path(".")}, {"XDG_SESSION_TYPE", "wayland"}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.oQue);
        const Saida saida = executa(caso.argumentos, caso.tela);
        EXPECT_EQ(saida.codigo, caso.codigo) << saida.texto.toStdString();
        EXPECT_TRUE(saida.texto.contains(caso.mostra)) << saida.texto.toStdString();
    }
    QFile pdf(path("carta.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
}

// "-o /dev/stdout" writes the PDF where the standard output goes, as it was opened: appended
// to a log the shell opened with ">>" (its earlier lines kept), through a pipe; what the tool
// says of the print then goes to the standard error.
TEST_F(FerramentaRelatorioTest, WritesThePdfToTheStandardOutputAsItIs)
{
    const QStringList imprime = imprimeCarta("/dev/stdout");
    const QString dito = "/dev/stdout: 0 registros, 1 páginas";

    writeFile("execucao.log", "linha anterior\n");
    QProcess paraLog;
    prepara(paraLog);
    paraLog.setStandardOutputFile(path("execucao.log"), QIODevice::Append);
    paraLog.setArguments(imprime);
    paraLog.start();
    ASSERT_TRUE(paraLog.waitForFinished(120000));
    const QString erros = QString::fromLocal8Bit(paraLog.readAllStandardError());
    EXPECT_EQ(paraLog.exitCode(), 0) << erros.toStdString();
    EXPECT_TRUE(erros.contains(dito)) << erros.toStdString();
    const QByteArray log = readFile("execucao.log");
    EXPECT_TRUE(log.startsWith("linha anterior\n%PDF-")) << log.left(40).toStdString();
    EXPECT_TRUE(pdfInteiro(log.mid(15)));

    QProcess paraCano;
    prepara(paraCano);
    paraCano.setArguments(imprime);
    paraCano.start();
    ASSERT_TRUE(paraCano.waitForFinished(120000));
    const QByteArray cano = paraCano.readAllStandardOutput();
    EXPECT_EQ(paraCano.exitCode(), 0) << paraCano.readAllStandardError().toStdString();
    EXPECT_TRUE(pdfInteiro(cano)) << cano.left(200).toStdString();
    EXPECT_TRUE(escondidos().isEmpty());
}

TEST_F(FerramentaRelatorioTest, AFifoNobodyReadsIsRefusedAtOnce)
{
    const FifoSemLeitor fifo(path("saida.fifo"), std::chrono::seconds(60));
    ASSERT_TRUE(fifo.criada());
    const QStringList imprime = imprimeCarta(path("saida.fifo"));
    QElapsedTimer relogio;
    relogio.start();
    const Saida saida = executa(imprime);
    EXPECT_FALSE(fifo.atendeu()) << "the tool waited for a reader";
    EXPECT_LT(relogio.elapsed(), 50000);
    EXPECT_EQ(saida.codigo, 1);
    EXPECT_TRUE(saida.texto.contains("Erro (31010): Não foi possível gravar " + path("saida.fifo") + ": "
                                     + QString::fromLocal8Bit(std::strerror(ENXIO)) + "\n"))
        << saida.texto.toStdString();
    EXPECT_TRUE(fifo.ehFifo());
}

// A print stopped while it writes (Ctrl-C, a kill, the terminal closed) removes the hidden
// file of its new PDF and leaves the old one.
TEST_F(FerramentaRelatorioTest, AStoppedPrintLeavesNoHiddenFile)
{
    exec("CREATE TABLE TESTE_GRANDE (Id INTEGER PRIMARY KEY)");
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400000) INSERT INTO TESTE_GRANDE SELECT i FROM n");
    writeFile("Relatorios/REL_CR_GRANDE_SQL.rpt", R"({"source": {"kind": "query"}, "columns": [{"field": "Id"}]})");
    const QByteArray antes = "%PDF-1.4 the print before";
    for (const int sinal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sinal));
        writeFile("grande.pdf", antes);
        QProcess ferramenta;
        prepara(ferramenta);
        ferramenta.setArguments({"print", path("Relatorios/REL_CR_GRANDE_SQL.rpt"), "-c",
                                 QStringLiteral("DSN=dados;UID=%1;PWD=%2;DSQ=quoven;").arg(login(), password()), "-q",
                                 "SELECT Id FROM TESTE_GRANDE ORDER BY Id", "-o", path("grande.pdf")});
        ferramenta.start();
        ASSERT_TRUE(ferramenta.waitForStarted());
        QElapsedTimer relogio;
        relogio.start();
        while (escondidos().isEmpty() && ferramenta.state() == QProcess::Running && relogio.elapsed() < 120000)
            QThread::msleep(5);
        ASSERT_FALSE(escondidos().isEmpty()) << "the print ended before its file was seen: "
                                             << ferramenta.readAll().toStdString();
        ::kill(pid_t(ferramenta.processId()), sinal);
        ASSERT_TRUE(ferramenta.waitForFinished(60000));
        EXPECT_EQ(ferramenta.exitStatus(), QProcess::CrashExit) << "stopped by the signal";
        EXPECT_TRUE(escondidos().isEmpty()) << escondidos().join(' ').toStdString();
        EXPECT_EQ(readFile("grande.pdf"), antes);
    }
}

// A FIFO with a reader gets the whole PDF also of a report whose texts the fast writer
// cannot draw ("Łódź" is no text of its code page): the second writer writes into the FIFO
// the first one opened, whose reader, as "cat" does, would take its closing for the end.
TEST_F(FerramentaRelatorioTest, AFifoWithAReaderGetsTheWholePdfOfAnyText)
{
    const QByteArray fifo = QFile::encodeName(path("saida.fifo"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const int leitor = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(leitor, 0);
    QByteArray lido;
    // Reads until the writer that came has gone (no writer yet is no end), then goes away.
    std::thread lendo([&] {
        char bloco[65536];
        for (pollfd espera{leitor, POLLIN, 0}; ::poll(&espera, 1, 120000) > 0;) {
            const ssize_t n = ::read(leitor, bloco, sizeof bloco);
            if (n > 0)
                lido.append(bloco, n);
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                break;
        }
        ::close(leitor);
    });
    QStringList imprime = imprimeCarta(path("saida.fifo"));
    imprime.replace(imprime.indexOf("@NOME_ADMINISTRADORA;Exemplo;true"), "@NOME_ADMINISTRADORA;Łódź;true");
    const Saida saida = executa(imprime);
    // A writer that comes and goes ends the reader should the tool have written nothing.
    if (const int fim = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fim >= 0)
        ::close(fim);
    lendo.join();
    EXPECT_EQ(saida.codigo, 0) << saida.texto.toStdString();
    ASSERT_TRUE(pdfInteiro(lido)) << lido.size() << " bytes read";
    writeFile("lido.pdf", lido);
    EXPECT_TRUE(pdfText(path("lido.pdf")).contains("À Łódź"));
}

// A descriptor the tool was started with is written where it stands; one it opened itself
// (its database's), the database by any of its names and its journals never are: the tool
// refuses them and the database stays as it was.
TEST_F(FerramentaRelatorioTest, WritesToTheDescriptorsItWasGivenAndNeverToItsDatabase)
{
    writeFile("execucao.log", "linha anterior\n");
    ASSERT_TRUE(QFile::link(databaseFile() + "-wal", path("diario.pdf")));
    const QByteArray antes = readFile("dados/quoven.db");
    const QString recusa = "Erro (31010): Não foi possível gravar %1: é um arquivo da base de dados em uso\n";
    struct Caso {
        const char* oQue;
        QString saida;
        QString comando;
        int codigo;
        QString mostra;
    };
    const Caso casos[] = {
        {"a file opened to append to, handed over", "/dev/fd/5", QStringLiteral(R"(exec "$0" "$@" 5>>'%1')").arg(path("execucao.log")), 0,
         "/dev/fd/5: 1 registros, 1 páginas\n"},
        // The first descriptors free in the tool: the database takes one of them.
        {"a descriptor the tool opened itself", "/proc/self/fd/4", R"(exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-; exec "$0" "$@")",
         1, "Erro (31010): Não foi possível gravar /proc/self/fd/4: " + QString::fromLocal8Bit(std::strerror(EBADF)) + "\n"},
        {"the database", databaseFile(), {}, 1, recusa.arg(databaseFile())},
        {"another spelling of the database", path("dados/../dados/quoven.db"), {}, 1,
         recusa.arg(path("dados/../dados/quoven.db"))},
        {"a link to its journal", path("diario.pdf"), {}, 1, recusa.arg(path("diario.pdf"))},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.oQue);
        const Saida saida = executa(imprimeConsulta(caso.saida), {}, caso.comando);
        EXPECT_EQ(saida.codigo, caso.codigo) << saida.texto.toStdString();
        EXPECT_TRUE(saida.texto.contains(caso.mostra)) << saida.texto.toStdString();
    }
    const QByteArray log = readFile("execucao.log");
    EXPECT_TRUE(log.startsWith("linha anterior\n%PDF-")) << log.left(40).toStdString();
    EXPECT_TRUE(pdfInteiro(log.mid(15)));
    EXPECT_EQ(readFile("dados/quoven.db"), antes);
    EXPECT_TRUE(escondidos().isEmpty());
}

// An installed definition never takes the place of a database, its write-ahead log or a
// journal of one, though the tool never opened that database (a client's, which is running):
// what the file holds or the name beside the database says what it is, the install says so
// and fails, and the database and its log stay as they were.
TEST_F(FerramentaRelatorioTest, InstallNeverWritesOverADatabaseOrItsJournals)
{
    const auto cliente = openSession();
    ASSERT_TRUE(cliente);
    exec("INSERT INTO ENG_SETTINGS (NAME, VALUE) VALUES ('TESTE', '1')"); // the log holds what was written since
    const QString amostras = qEnvironmentVariable("QUOVEN_SOURCE_DIR") + "/tests/platform/report/samples";
    const QString definicao = path("Relatorios/REL_CR_TESTE_CARTA_SQL.rpt");
    ASSERT_TRUE(QDir().mkpath(path("Relatorios")));
    const QByteArray base = readFile("dados/quoven.db");
    const QByteArray log = readFile("dados/quoven.db-wal");
    ASSERT_FALSE(log.isEmpty());
    for (const QString& alvo : {databaseFile(), databaseFile() + "-wal", databaseFile() + "-journal"}) {
        SCOPED_TRACE(alvo.toStdString());
        QFile::remove(definicao);
        ASSERT_TRUE(QFile::link(alvo, definicao));
        const Saida saida = executa({"install", amostras, path("Relatorios")});
        EXPECT_EQ(saida.codigo, 1) << saida.texto.toStdString();
        EXPECT_TRUE(saida.texto.contains(definicao + ": é um arquivo de uma base de dados")) << saida.texto.toStdString();
        EXPECT_TRUE(QFileInfo(definicao).isSymLink());
    }
    EXPECT_EQ(readFile("dados/quoven.db"), base);
    EXPECT_EQ(readFile("dados/quoven.db-wal"), log);
    EXPECT_FALSE(QFile::exists(databaseFile() + "-journal"));
    EXPECT_TRUE(escondidos().isEmpty());
}

// What the tool says is part of its work: an empty name of the PDF is no name (it would open
// a preview nobody sees end), and a summary that cannot be written fails the print.
TEST_F(FerramentaRelatorioTest, AnEmptyNameOrALostSummaryIsAFailure)
{
    QElapsedTimer relogio;
    relogio.start();
    const Saida vazio = executa(imprimeCarta(""));
    EXPECT_EQ(vazio.codigo, 2);
    EXPECT_TRUE(vazio.texto.contains("usage: quoven-report")) << vazio.texto.toStdString();
    EXPECT_LT(relogio.elapsed(), 60000);

    QProcess cheio;
    prepara(cheio);
    cheio.setStandardOutputFile("/dev/full");
    cheio.setArguments(imprimeCarta(path("carta.pdf")));
    cheio.start();
    ASSERT_TRUE(cheio.waitForFinished(120000));
    EXPECT_EQ(cheio.exitCode(), 1);
    const QString erros = QString::fromUtf8(cheio.readAllStandardError());
    EXPECT_TRUE(erros.contains("Erro: não foi possível escrever na saída padrão: " + QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << erros.toStdString();
    EXPECT_TRUE(pdfInteiro(readFile("carta.pdf")));
}
