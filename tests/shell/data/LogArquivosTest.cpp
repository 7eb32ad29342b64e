/*
 * Tests the data layer's log writers. sbGravarLogErro appends six-line entries to an error log,
 * and sbGravarLogComando appends to a command log named by the day, only when switched on.
 * sbGravaErro writes a debug file that it either replaces or appends to. Command and error texts
 * go through fnMascararComando or fnMascararConexao first, so passwords registered with
 * sbRegistrarSenhas stay out of the files written here, and these logs end up readable by their
 * owner only.
 */
#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "shell/data/LogArquivos.h"
#include "shell/data/MascaraSenha.h"
#include "support/ProgramFolderFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class LogArquivos : public ProgramFolderFixture {
protected:
    // The clock is fixed so the date and time written in each entry and the day in the command
    // log's name are known.
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        appclock::setFixedNow(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    }
};

// The line of 75 dashes that closes each error log and command log entry.
const QString kTracos(75, '-');

} // namespace

TEST_F(LogArquivos, ErrorLogAppendsSixLineEntries)
{
    // The entry holds the date, the time, the logical name, the masked command and the error as
    // number-source-description, each line ending in CRLF, then the dash line. The second call
    // moves the clock to show that each entry takes the time of its own write and that the file is
    // appended to.
    sbGravarLogErro("daSql.err", "CNC_CONS_LOJA", "CNC_CONS_LOJA 1, 'a'",
                    RunTimeError(-2147217900, "Engine", "208;Invalid object name 'X'."), true);
    appclock::setFixedNow(QDateTime(QDate(2024, 3, 6), QTime(9, 0, 0)));
    sbGravarLogErro("daSql.err", "P", "P", RunTimeError(13, "Quoven", "Type mismatch"), true);

    const QString esperado =
        "Data: 05/03/2024\r\n"
        "Hora: 14:05:09\r\n"
        "Nome Logico: CNC_CONS_LOJA\r\n"
        "Comando: CNC_CONS_LOJA ****, '****'\r\n" // no parameters known for it: all masked
        "Erro: -2147217900-Engine-208;Invalid object name 'X'.\r\n"
        + kTracos + "\r\n"
        "Data: 06/03/2024\r\n"
        "Hora: 09:00:00\r\n"
        "Nome Logico: P\r\n"
        "Comando: P\r\n"
        "Erro: 13-Quoven-Type mismatch\r\n"
        + kTracos + "\r\n";
    EXPECT_EQ(QString::fromUtf8(readFile("daSql.err")), esperado);
}

TEST_F(LogArquivos, CommandLogIsNamedByTheDayAndWrittenOnlyWhenSwitchedOn)
{
    // Switched off, the call creates no file at all.
    sbGravarLogComando("CNC_CONS_LOJA", "SELECT 1", false);
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());

    sbGravarLogComando("CNC_CONS_LOJA", "SELECT 1", true);
    sbGravarLogComando("CNC_CONS_ADM", "SELECT 2", true);
    // The command log's name is the fixed day as day, month and four-digit year. Each entry is one
    // line ending with "; " before its CRLF, followed by the dash line.
    const QString linha1 = "Inicio Hora: 14:05:09; Alias: CNC_CONS_LOJA; Comando: SELECT 1; \r\n" + kTracos + "\r\n";
    const QString linha2 = "Inicio Hora: 14:05:09; Alias: CNC_CONS_ADM; Comando: SELECT 2; \r\n" + kTracos + "\r\n";
    EXPECT_EQ(QString::fromUtf8(readFile("05032024.log")), linha1 + linha2);
}

TEST_F(LogArquivos, DebugFileKeepsOrAddsTheExtensionAndReplacesWithoutAppend)
{
    const RunTimeError erro(-2147171504, "cConexaoSQL.ExecutarSpSQL", "50000;Perfil em uso");
    // With append off the file is replaced, so only the second entry remains: date, time, command
    // and error, four lines with no dash line.
    sbGravaErro("cdaPerfilInc.txt", "first", erro, false);
    sbGravaErro("cdaPerfilInc.txt", "SELECT 2", erro, false);
    EXPECT_EQ(QString::fromUtf8(readFile("cdaPerfilInc.txt")),
              "05/03/2024\r\n14:05:09\r\nSELECT 2\r\n-2147171504-cConexaoSQL.ExecutarSpSQL-50000;Perfil em uso\r\n");

    // A name without an extension gets .err, and with append on, two four-line entries give eight
    // CRLFs.
    sbGravaErro("cdaMenuInc", "SELECT 1", erro, true);
    sbGravaErro("cdaMenuInc", "SELECT 1", erro, true);
    EXPECT_EQ(readFile("cdaMenuInc.err").count("\r\n"), 8);

    sbGravarLogErro("abc", "P", "P", erro, true);
    EXPECT_TRUE(QFile::exists(path("abc.err")));
}

TEST_F(LogArquivos, UnwritableFolderRaisesTheFileError)
{
    // QUOVEN_HOME moves the folder the logs go to; a folder that does not exist makes the write
    // fail with error 75.
    qputenv("QUOVEN_HOME", path("missing/folder").toLocal8Bit());
    try {
        sbGravarLogErro("daSql.err", "P", "P", RunTimeError(1, "x", "y"), true);
        FAIL() << "expected a file error";
    } catch (const RunTimeError& erro) {
        EXPECT_EQ(erro.number(), 75);
    }
}

TEST_F(LogArquivos, PasswordsAreMaskedInEveryLog)
{
    // SP_CNC_USU_ALT_SENHA has its arguments at positions 1 and 2, counted from 0, registered as
    // passwords; CNC_CONS_LOJA is registered with none.
    sbRegistrarSenhas("SP_CNC_USU_ALT_SENHA", {1, 2});
    sbRegistrarSenhas("CNC_CONS_LOJA", {});
    // The procedure is found by name in any case, in plain, EXEC, CALL and braced CALL forms,
    // after any comments and blanks, and comment text is never masked. A masked literal keeps its
    // quotes, NULL and ? markers stay, and a doubled quote or comma inside a literal does not end
    // it. An unregistered procedure has every argument masked. In connection strings only the
    // password value is masked, and a quoted or braced value is masked whole.
    const std::pair<QString, QString> casos[] = {
        {"SP_CNC_USU_ALT_SENHA 'joe', 'old''pw,x', 'new', 3", "SP_CNC_USU_ALT_SENHA 'joe', '****', '****', 3"},
        {"sp_cnc_usu_alt_senha 'joe', NULL, 'new'", "sp_cnc_usu_alt_senha 'joe', NULL, '****'"},
        {"CALL SP_CNC_USU_ALT_SENHA('JOE', 'OLD', 'NEW')", "CALL SP_CNC_USU_ALT_SENHA('JOE', '****', '****')"},
        {"{CALL SP_CNC_USU_ALT_SENHA(?, ?, ?)}", "{CALL SP_CNC_USU_ALT_SENHA(?, ?, ?)}"},
        {"EXEC SP_CNC_USU_ALT_SENHA 'joe', 'a', 'b'", "EXEC SP_CNC_USU_ALT_SENHA 'joe', '****', '****'"},
        {"CNC_CONS_LOJA 1, IN('a','b')", "CNC_CONS_LOJA 1, IN('a','b')"},
        {"UNKNOWN_PROC 'x', 2", "UNKNOWN_PROC '****', ****"},
        // Arguments given by name are passwords by their names, wherever they stand.
        {"SP_CNC_USU_ALT_SENHA @Senha_Nova = 'n1', @Login = 'joe', @Senha_Atual='o1', 3",
         "SP_CNC_USU_ALT_SENHA @Senha_Nova = '****', @Login = 'joe', @Senha_Atual='****', 3"},
        {"EXEC SP_CNC_USU_ALT_SENHA 'joe', @Senha_Nova = NULL, @Senha_Atual = 'p'",
         "EXEC SP_CNC_USU_ALT_SENHA 'joe', @Senha_Nova = NULL, @Senha_Atual = '****'"},
        {"CALL SP_CNC_USU_ALT_SENHA(p_senha_atual => 'o1', p_login => 'JOE', p_senha_nova=>'n1')",
         "CALL SP_CNC_USU_ALT_SENHA(p_senha_atual => '****', p_login => 'JOE', p_senha_nova=>'****')"},
        {"UNKNOWN_PROC @Login = 'x'", "UNKNOWN_PROC @Login = '****'"},
        // The server finds the name after comments and blanks, and so does the mask.
        {"/* x */ SP_CNC_USU_ALT_SENHA 'joe', 'a', 'b'", "/* x */ SP_CNC_USU_ALT_SENHA 'joe', '****', '****'"},
        {"-- it's\n EXEC SP_CNC_USU_ALT_SENHA 'joe', /* a, 'b */ 'a', 'b'",
         "-- it's\n EXEC SP_CNC_USU_ALT_SENHA 'joe', /* a, 'b */ '****', '****'"},
        {"/**/--\n{CALL SP_CNC_USU_ALT_SENHA('JOE', 'OLD', 'NEW')}", "/**/--\n{CALL SP_CNC_USU_ALT_SENHA('JOE', '****', '****')}"},
        {"-- x\r\n  CALL/* y */SP_CNC_USU_ALT_SENHA('JOE', 'OLD', 'NEW')",
         "-- x\r\n  CALL/* y */SP_CNC_USU_ALT_SENHA('JOE', '****', '****')"},
        {"/* x */ SP_CNC_USU_ALT_SENHA @Login='joe', /* y */ @Senha_Nova='n'",
         "/* x */ SP_CNC_USU_ALT_SENHA @Login='joe', /* y */ @Senha_Nova='****'"},
        {"/* x */ UNKNOWN_PROC/* y */1, 'x'", "/* x */ UNKNOWN_PROC/* y */****, '****'"},
        {"SELECT * FROM T WHERE A = 'x'", "SELECT * FROM T WHERE A = 'x'"},
        {"Provider=SQLOLEDB;User ID=sa;Password=s3cr3t;Initial Catalog=x",
         "Provider=SQLOLEDB;User ID=sa;Password=****;Initial Catalog=x"},
        // Quoted values, whatever they hold, are masked whole.
        {"Provider=SQLOLEDB;User ID=sa;Password=\"s3;c\"\"r'3t\";Initial Catalog=x",
         "Provider=SQLOLEDB;User ID=sa;Password=****;Initial Catalog=x"},
        {"DSN=QUOVEN;UID=u;PWD={p;w}}d};DSQ=q", "DSN=QUOVEN;UID=u;PWD=****;DSQ=q"},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(fnMascararComando(texto), esperado) << texto.toStdString();
    // Error texts that quote a connection string.
    const std::pair<QString, QString> descricoes[] = {
        {"Data Source=d;Password = 'it''s;x' ;User ID=u", "Data Source=d;Password = **** ;User ID=u"},
        {"login failed: pwd=\"x y\"", "login failed: pwd=****"},
    };
    for (const auto& [texto, esperado] : descricoes)
        EXPECT_EQ(fnMascararConexao(texto), esperado) << texto.toStdString();

    // End to end, neither the command log nor the debug file, error description included, may hold
    // the old or the new password.
    sbGravarLogComando("SP_CNC_USU_ALT_SENHA", "SP_CNC_USU_ALT_SENHA 'joe', 'old', 'new'", true);
    sbGravaErro("cdaUsu", "SP_CNC_USU_ALT_SENHA 'joe', 'old', 'new'",
                RunTimeError(1, "x", "login failed: pwd=old"), true);
    const QByteArray logs = readFile("05032024.log") + readFile("cdaUsu.err");
    EXPECT_FALSE(logs.contains("old")) << logs.toStdString();
    EXPECT_FALSE(logs.contains("new")) << logs.toStdString();
}

// The logs quote commands and their data: created for their owner only whatever the umask,
// as the database is, and a log left open to others is closed to them at its next entry.
TEST_F(LogArquivos, LogsAreReadableByTheirOwnerOnly)
{
    // With the umask at 0, new files would be open to all, so any 0600 seen below comes from the
    // writers. The old file is opened to group and others to check that an append closes it.
    const mode_t antes = ::umask(0);
    writeFile("cdaAntigo.err", "");
    QFile::setPermissions(path("cdaAntigo.err"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    sbGravarLogErro("daSql.err", "P", "P", RunTimeError(1, "x", "y"), true);
    sbGravarLogComando("P", "P 1", true);
    sbGravaErro("cdaUsu", "P 1", RunTimeError(1, "x", "y"), false);
    sbGravaErro("cdaAntigo.err", "P 1", RunTimeError(1, "x", "y"), true);
    ::umask(antes);
    // The umask is restored before the checks so that a failed ASSERT cannot leave it at 0.
    for (const char* arquivo : {"daSql.err", "05032024.log", "cdaUsu.err", "cdaAntigo.err"}) {
        struct stat info {};
        ASSERT_EQ(::stat(path(arquivo).toLocal8Bit().constData(), &info), 0) << arquivo;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << arquivo;
    }
}
