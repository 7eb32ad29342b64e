/*
 * Drives ReportControl as a form does: set its properties (report file, formula and parameter
 * slots, selection formula, SQL query, connect string, window state, output file), then call
 * setAction(kActionRun). Each test then reads back the printed PDF's lines, lastRun(), or the
 * RunTimeError that was thrown. The fixture installs the sample definitions and a five-row table
 * with a view over it, and reportFile picks a definition by its stem and dialect. Preview tests
 * answer each modal dialog with UiScript, in the order the dialogs open. ProgressWindows puts in a
 * progress window whose Cancelar the test clicks at a chosen moment.
 */
#include "dbengine/DatabaseHandle.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/report/Definition.h"
#include "platform/report/Errors.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/Progress.h"
#include "support/DatabaseFixture.h"
#include "support/EntradasOuvidas.h"
#include "support/FifoSemLeitor.h"
#include "support/FullDisk.h"
#include "support/QtPrinters.h"
#include "support/UiScript.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QThread>
#include <QToolButton>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <thread>
#include <utility>
#include <gtest/gtest.h>

using namespace report;

namespace {

// A program folder with the sample report definitions installed into "Relatorios" and a
// small table of entries, with a view over it, in its database.
class ReportControlTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The samples are found through the source tree named by QUOVEN_SOURCE_DIR; if the
        // variable is unset, the path starts at the root and there are no samples to install.
        installDefinitions(qEnvironmentVariable("QUOVEN_SOURCE_DIR") + "/tests/platform/report/samples", path("Relatorios"));
        // Each row is there for an edge some test checks: row 2 is the only MASTER, rows 3 and 4
        // lie one second apart across the end of March, row 5 is the only negative value and the
        // only store 30, and row 3's Obs holds a quote.
        exec("CREATE TABLE TESTE_LANCAMENTOS (Id INTEGER PRIMARY KEY, Loja INTEGER, Admin VARCHAR(20), "
             "Data DATETIME, Valor NUMERIC(12,2), Obs VARCHAR(40))");
        exec("CREATE VIEW VW_TESTE_LANCAMENTOS AS SELECT * FROM TESTE_LANCAMENTOS");
        exec("INSERT INTO TESTE_LANCAMENTOS VALUES "
             "(1, 10, 'VISA', '2004-03-05 10:00:00', 100.00, 'primeira'),"
             "(2, 10, 'MASTER', '2004-03-20 00:00:00', 50.50, NULL),"
             "(3, 20, 'VISA', '2004-03-31 23:59:59', 200.00, 'O''Brien'),"
             "(4, 20, 'VISA', '2004-04-01 00:00:00', 7.25, NULL),"
             "(5, 30, 'AMEX', '2004-03-10 00:00:00', -5.00, 'estorno')");
        // Every run writes this PDF unless the test clears it. Tests that clear it and unset
        // QUOVEN_REPORT_OUTPUT get the preview window instead.
        m_control.setOutputFile(path("saida.pdf"));
    }

    // For example, stem REL_CR_TESTE_TABELA with Dialect::Oracle gives
    // Relatorios/REL_CR_TESTE_TABELA_ORA.rpt; any other dialect gives the _SQL file.
    QString reportFile(const QString& stem, dbengine::Dialect dialect) const
    {
        return programPath(QStringLiteral("Relatorios/%1%2.rpt").arg(stem, dialect == dbengine::Dialect::Oracle ? "_ORA" : "_SQL"));
    }

    // What fnConexaoRelatorio hands over: the server of the client's string and, on SQL
    // Server, its database.
    QString connect(dbengine::Dialect dialect) const
    {
        // Dialect::Oracle puts the server folder and the database together in DSN, separated by a
        // slash. The other dialect names the folder in DSN and the database in DSQ. The cases that
        // need a wrong server, database or password build their strings by hand.
        return dialect == dbengine::Dialect::Oracle
            ? QStringLiteral("DSN=dados/quoven;UID=%1;PWD=%2;").arg(login(), password())
            : QStringLiteral("DSN=dados;UID=%1;PWD=%2;DSQ=quoven;").arg(login(), password());
    }

    // The PDF's text comes back as lines, so checks compare whole printed lines, with the cells
    // joined by single spaces, as in "Total geral 300,00".
    QStringList run()
    {
        m_control.setAction(ReportControl::kActionRun);
        // Reads the file that lastRun() names rather than the one that was set, so this also
        // follows a PDF whose name the run chose.
        return squeezedLines(pdfText(m_control.lastRun().outputFile));
    }

    // The error a run raises; a run that succeeds fails the test.
    RunTimeError runError()
    {
        // setAction reports a failure by throwing; only a RunTimeError is caught here, and any
        // other exception fails the test.
        try {
            m_control.setAction(ReportControl::kActionRun);
        } catch (const RunTimeError& e) {
            return e;
        }
        ADD_FAILURE() << "the report ran";
        // The error numbered 0 matches no expected number, so the caller's checks fail as well
        // instead of passing on an empty error.
        return RunTimeError(0, {}, {});
    }

    ReportControl m_control;
};

// The loops over both dialects call reset() before each pass, so nothing set for one dialect
// carries into the next.
const dbengine::Dialect kDialects[] = {dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle};

} // namespace

TEST_F(ReportControlTest, TableReportFilteredByAReplacedSelectionFormulaInBothDialects)
{
    // The same report definition, formulas and selection formula must give the same lines in both
    // dialects.
    for (const auto dialect : kDialects) {
        SCOPED_TRACE(int(dialect));
        m_control.reset();
        m_control.setReportFileName(reportFile("REL_CR_TESTE_TABELA", dialect));
        m_control.setFormulas(0, "sistema = 'ZWQ - TALVORA'");
        m_control.setFormulas(2, "selPeriodo = 'De 05/03/2004 Até 31/03/2004'"); // slot 1 left empty
        // As the auxiliary ledgers build it, spaces and all.
        m_control.replaceSelectionFormula(
            "{VW_TESTE_LANCAMENTOS.Admin} = 'VISA' and  {VW_TESTE_LANCAMENTOS.Data} in  DateTime (2004, 3, 5,0,0,0) to"
            "  DateTime (2004, 3, 31,23,59,59) ");
        m_control.setWindowState(ReportControl::Maximized);
        m_control.setConnect(connect(dialect));
        const QStringList lines = run();
        EXPECT_TRUE(lines.contains("ZWQ - TALVORA"));
        EXPECT_TRUE(lines.contains("Loja: (SEM FILTRO)")) << "an empty slot keeps the report's own value";
        EXPECT_TRUE(lines.contains("Período: De 05/03/2004 Até 31/03/2004"));
        // Both rows are VISA inside the period: row 1 at 10:00 on the first day, row 3 at 23:59:59
        // on the last. 100,00 + 200,00 gives the 300,00 total over 2 records.
        EXPECT_TRUE(lines.contains("1 10 VISA 05/03/2004 100,00"));
        EXPECT_TRUE(lines.contains("3 20 VISA 31/03/2004 200,00")) << "the end of the last day is in";
        EXPECT_FALSE(lines.join('\n').contains("MASTER"));
        EXPECT_FALSE(lines.join('\n').contains("7,25")) << "the day after the period is out";
        EXPECT_TRUE(lines.contains("Total geral 300,00"));
        EXPECT_TRUE(lines.contains("Total de registros: 2"));
        EXPECT_EQ(m_control.lastRun().windowTitle, "Lançamentos por Loja") << "no title set: the report's own";
        // Three values: 'VISA' and the two DateTime bounds of the selection formula.
        EXPECT_EQ(m_control.lastRun().sqlParameters.size(), 3u) << "values travel as parameters";
    }
}

TEST_F(ReportControlTest, TheReportsOwnSelectionAppliesUntilTheFormReplacesIt)
{
    m_control.setReportFileName(reportFile("REL_CR_TESTE_TABELA", dbengine::Dialect::SqlServer));
    m_control.setConnect(connect(dbengine::Dialect::SqlServer));
    EXPECT_TRUE(run().contains("Total de registros: 4")) << "Valor > 0 leaves the refund out";

    // After a replacement, the definition's own Valor > 0 filter no longer applies.
    m_control.replaceSelectionFormula(""); // what a print without filters passes: every row
    // The refund of -5,00 now counts: 5 records instead of 4.
    EXPECT_TRUE(run().contains("Total de registros: 5"));
}

TEST_F(ReportControlTest, ResetClearsWhatTheLastPrintSet)
{
    m_control.setWindowTitle("Primeira");
    m_control.setReportFileName(reportFile("REL_CR_TESTE_TABELA", dbengine::Dialect::SqlServer));
    m_control.setFormulas(1, "selLoja = 'Loja 10'");
    m_control.replaceSelectionFormula("{VW_TESTE_LANCAMENTOS.Loja} = 10");
    m_control.setConnect(connect(dbengine::Dialect::SqlServer));
    QStringList lines = run();
    EXPECT_TRUE(lines.contains("Loja: Loja 10"));
    // Store 10 has rows 1 and 2, both positive, so the report's own filter would not have changed
    // the count either.
    EXPECT_TRUE(lines.contains("Total de registros: 2"));
    EXPECT_EQ(m_control.lastRun().windowTitle, "Primeira");

    // reset() must bring every per-print property back to its default, or one form's print would
    // carry its filters, title and connection into the next form's print.
    m_control.reset();
    EXPECT_TRUE(m_control.formulas(1).isEmpty());
    EXPECT_FALSE(m_control.selectionFormula().has_value());
    EXPECT_TRUE(m_control.connect().isEmpty());
    EXPECT_EQ(m_control.windowState(), ReportControl::Normal);
    // The report file and connect string are set again before the second run.
    m_control.setReportFileName(reportFile("REL_CR_TESTE_TABELA", dbengine::Dialect::SqlServer));
    m_control.setConnect(connect(dbengine::Dialect::SqlServer));
    lines = run();
    // Slot 1 is empty again, so the report prints its own value for that formula.
    EXPECT_TRUE(lines.contains("Loja: (SEM FILTRO)"));
    EXPECT_TRUE(lines.contains("Total de registros: 4"));
    EXPECT_EQ(m_control.lastRun().windowTitle, "Lançamentos por Loja");
}

TEST_F(ReportControlTest, QueryReportRunsTheFormsSqlInItsDialect)
{
    // Each dialect gets the SQL its forms send: ISNULL, the dbo. prefix and WITH (NOLOCK) on
    // SqlServer, NVL on Oracle. Both must run against the same table.
    const std::pair<dbengine::Dialect, QString> queries[] = {
        {dbengine::Dialect::SqlServer,
         "SELECT Id, Admin, ISNULL(Obs, '(sem)') AS Obs, Valor FROM dbo.VW_TESTE_LANCAMENTOS WITH (NOLOCK) "
         "WHERE Loja IN (10, 20) ORDER BY Admin ASC, Id ASC"},
        {dbengine::Dialect::Oracle,
         "SELECT Id, Admin, NVL(Obs, '(sem)') AS Obs, Valor FROM VW_TESTE_LANCAMENTOS "
         "WHERE Loja IN (10, 20) ORDER BY Admin ASC, Id ASC"},
    };
    for (const auto& [dialect, sql] : queries) {
        SCOPED_TRACE(sql.toStdString());
        // The window title is set after reset(), so lastRun() must report the form's title, not
        // the report's own.
        m_control.reset();
        m_control.setWindowTitle("Relatório Analítico de Conciliação (Visualização)");
        m_control.setReportFileName(reportFile("REL_CR_TESTE_CONSULTA", dialect));
        m_control.setFormulas(0, "sistema = 'ZWQ - TALVORA'");
        m_control.setFormulas(1, "analitico = True");
        m_control.setSqlQuery(sql);
        m_control.setWindowState(ReportControl::Maximized);
        m_control.setConnect(connect(dialect));
        const QStringList lines = run();
        EXPECT_TRUE(lines.contains("Administradora: (TODAS)"));
        EXPECT_TRUE(lines.contains("Relatório analítico"));
        EXPECT_TRUE(lines.contains("2 MASTER (sem) 50,50"));
        EXPECT_TRUE(lines.contains("3 VISA O'Brien 200,00"));
        // VISA adds 100,00 + 200,00 + 7,25 = 307,25. The grand total adds MASTER's 50,50 for
        // 357,75. Store 30's refund is outside Loja IN (10, 20).
        EXPECT_TRUE(lines.contains("Total VISA 307,25"));
        EXPECT_TRUE(lines.contains("Total geral 357,75"));
        // The query is kept as the form sent it.
        EXPECT_EQ(m_control.lastRun().sql, sql);
        EXPECT_EQ(m_control.lastRun().windowTitle, "Relatório Analítico de Conciliação (Visualização)");
    }

    // The synthetic variant: same query, formula 1 False, subtotals only.
    m_control.setFormulas(1, "analitico = False");
    const QStringList lines = run();
    EXPECT_TRUE(lines.contains("Relatório sintético"));
    EXPECT_TRUE(lines.contains("Total VISA 307,25"));
    // The detail rows go and the subtotals stay: the O'Brien row is no longer printed.
    EXPECT_FALSE(lines.join('\n').contains("O'Brien"));
}

TEST_F(ReportControlTest, SqlReportTakesParameterFieldsWithDefaults)
{
    struct Case {
        dbengine::Dialect dialect;
        std::map<int, QString> parameters;
        QStringList expected;
        QStringList absent;
    };
    // An entry is "name;value;true", and the value may itself hold ';', as "Loja; Dez" does, so
    // only the first and the last separator split it. In the SqlServer case, store 10 up to
    // 10/03/2004 keeps row 1 (05/03) and drops row 2 (20/03). In the Oracle case, store 10 from
    // 06/03/2004 keeps only row 2, whose NULL Obs prints as "-".
    const Case cases[] = {
        // Nothing set: every parameter keeps its default (all stores, the widest period).
        {dbengine::Dialect::SqlServer, {}, {"Lançamentos da Loja (TODAS)", "Total de registros: 5"}, {}},
        // Sparse slots, a period end with its blank, the "@" name fixed in both dialects.
        {dbengine::Dialect::SqlServer,
         {{0, "@LOJA;10;true"}, {2, "@DATA_FINAL;10/03/2004 ;true"}, {5, "@NOME_LOJA;Loja; Dez;true"}},
         {"Lançamentos da Loja Loja; Dez", "Período: 01/01/1900 a 10/03/2004", "1 10 primeira 100,00", "Total de registros: 1"},
         {"50,50"}},
        {dbengine::Dialect::Oracle,
         {{0, "LOJA;10;true"}, {1, "DATA_INICIAL;06/03/2004;true"}, {3, "@NOME_LOJA;Dez;true"}},
         {"Lançamentos da Loja Dez", "2 10 - 50,50", "Total de registros: 1"},
         {"primeira"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.join(" | ").toStdString());
        m_control.reset();
        m_control.setReportFileName(reportFile("REL_CR_TESTE_PARAMETROS", c.dialect));
        // The slots may be sparse (0, 2 and 5 here); an unset slot leaves its parameter at the
        // default.
        for (const auto& [slot, entry] : c.parameters)
            m_control.setParameterFields(slot, entry);
        m_control.setConnect(connect(c.dialect));
        const QStringList lines = run();
        // On a failure, the whole printed text is shown after the missing line.
        for (const QString& line : c.expected)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << lines.join('\n').toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(lines.join('\n').contains(text)) << text.toStdString();
    }
}

TEST_F(ReportControlTest, ReportWithoutDataSourcePrintsFromItsParameters)
{
    m_control.setWindowTitle("Carta de Circularização");
    m_control.setReportFileName(reportFile("REL_CR_TESTE_CARTA", dbengine::Dialect::Oracle));
    m_control.setParameterFields(0, "@CIDADE;São Paulo;true");
    m_control.setParameterFields(1, "@NOME_ADMINISTRADORA;Administradora Exemplo ;true");
    // Slot 11 is set while slots 2 to 10 stay empty; a slot's number does not have to follow the
    // ones before it.
    m_control.setParameterFields(11, "@VALOR;1.234,56;true");
    m_control.setWindowState(ReportControl::Maximized); // and no connect string: none is needed
    const QStringList lines = run();
    EXPECT_EQ(lines.value(0), "São Paulo, 31 de março de 2026");
    EXPECT_EQ(lines.value(1), "À Administradora Exemplo");
    EXPECT_EQ(lines.value(2), "Confirmamos o valor pendente de R$ 1.234,56.");
    // A report without a data source reads no rows, so it counts none.
    EXPECT_EQ(m_control.lastRun().records, 0);
}

TEST_F(ReportControlTest, FailuresAreRunTimeErrorsThatSayWhatIsWrong)
{
    // This definition's unknown key "colunas" serves the kErrDefinition case below.
    writeFile("Relatorios/REL_CR_QUEBRADO_SQL.rpt", "{\"title\": \"x\",\n \"colunas\": []}");
    const QString tabela = reportFile("REL_CR_TESTE_TABELA", dbengine::Dialect::SqlServer);
    const QString consulta = reportFile("REL_CR_TESTE_CONSULTA", dbengine::Dialect::SqlServer);
    const QString parametros = reportFile("REL_CR_TESTE_PARAMETROS", dbengine::Dialect::SqlServer);
    struct Case {
        const char* what;
        std::function<void(ReportControl&)> setUp;
        int number;
        QString text;
    };
    // Each case starts from reset() and sets only what it needs, so the error comes from the one
    // thing that is missing or wrong. In "selection formula wrong", the second "=" is character 31
    // of the formula, counted from 1: the field in braces takes 27 characters, then a space and
    // "=", then a space and the second "=". The ten-thousand-level case must end in a message, not
    // in recursion through every level.
    const Case cases[] = {
        {"no file", [](ReportControl&) {}, kErrReportFile, "Nenhum arquivo"},
        {"missing file", [&](ReportControl& c) { c.setReportFileName(reportFile("REL_CR_NAO_EXISTE", dbengine::Dialect::SqlServer)); },
         kErrReportFile, "REL_CR_NAO_EXISTE_SQL.rpt não foi encontrado"},
        {"broken definition", [&](ReportControl& c) { c.setReportFileName(programPath("Relatorios/REL_CR_QUEBRADO_SQL.rpt")); },
         kErrDefinition, "colunas: entrada desconhecida"},
        {"unknown formula", [&](ReportControl& c) { c.setReportFileName(tabela); c.setFormulas(3, "selAdmin = 'x'"); },
         kErrFormulaName, "não tem a fórmula selAdmin"},
        {"formula without value", [&](ReportControl& c) { c.setReportFileName(tabela); c.setFormulas(0, "sistema ="); },
         kErrFormulaValue, "fórmula sistema"},
        {"formula not name = value", [&](ReportControl& c) { c.setReportFileName(tabela); c.setFormulas(0, "sistema"); },
         kErrFormulaValue, "nome = valor"},
        {"parameter with the other dialect's name", [&](ReportControl& c) { c.setReportFileName(parametros); c.setParameterFields(0, "LOJA;-1;true"); },
         kErrParameterName, "não tem o parâmetro LOJA"},
        {"parameter not a number", [&](ReportControl& c) { c.setReportFileName(parametros); c.setParameterFields(0, "@LOJA;dez;true"); },
         kErrParameterValue, "\"dez\" do parâmetro @LOJA não é um número"},
        {"parameter not a date", [&](ReportControl& c) { c.setReportFileName(parametros); c.setParameterFields(0, "@DATA_FINAL;31/02/2004 ;true"); },
         kErrParameterValue, "não é uma data"},
        {"parameter without ;", [&](ReportControl& c) { c.setReportFileName(parametros); c.setParameterFields(0, "@LOJA"); },
         kErrParameterValue, "nome;valor;true"},
        {"selection formula wrong", [&](ReportControl& c) { c.setReportFileName(tabela); c.setConnect(connect(dbengine::Dialect::SqlServer)); c.replaceSelectionFormula("{VW_TESTE_LANCAMENTOS.Loja} = = 1"); },
         kErrSelection, "posição 31"},
        {"selection formula nested ten thousand levels deep", [&](ReportControl& c) { c.setReportFileName(tabela); c.setConnect(connect(dbengine::Dialect::SqlServer)); c.replaceSelectionFormula(QString(10000, u'(') + "{VW_TESTE_LANCAMENTOS.Loja} = 1" + QString(10000, u')')); },
         kErrSelection, "aninhada demais"},
        {"selection formula of another view", [&](ReportControl& c) { c.setReportFileName(tabela); c.setConnect(connect(dbengine::Dialect::SqlServer)); c.replaceSelectionFormula("{VW_OUTRA.Loja} = 1"); },
         kErrSelection, "não é de VW_TESTE_LANCAMENTOS"},
        {"selection formula on a query report", [&](ReportControl& c) { c.setReportFileName(consulta); c.setSqlQuery("SELECT * FROM TESTE_LANCAMENTOS"); c.replaceSelectionFormula("{X.Loja} = 1"); },
         kErrSelection, "consulta SQL"},
        {"query report without its query", [&](ReportControl& c) { c.setReportFileName(consulta); c.setConnect(connect(dbengine::Dialect::SqlServer)); },
         kErrDataSource, "espera a consulta SQL"},
        {"no connect string", [&](ReportControl& c) { c.setReportFileName(tabela); },
         kErrDataSource, "não recebeu a conexão"},
        {"unknown server", [&](ReportControl& c) { c.setReportFileName(tabela); c.setConnect("DSN=outro;UID=quoven;PWD=x;DSQ=quoven;"); },
         kErrDataSource, "A fonte de dados outro não foi encontrada"},
        {"server folder without the database", [&](ReportControl& c) { c.setReportFileName(tabela); c.setConnect("DSN=dados;UID=quoven;PWD=x;DSQ=outra;"); },
         kErrDataSource, "Erro ao ler os dados"},
        {"query the database refuses", [&](ReportControl& c) { c.setReportFileName(consulta); c.setConnect(connect(dbengine::Dialect::SqlServer)); c.setSqlQuery("SELECT * FROM NAO_EXISTE"); },
         kErrDataSource, "NAO_EXISTE"},
        {"column the query lacks", [&](ReportControl& c) { c.setReportFileName(consulta); c.setConnect(connect(dbengine::Dialect::SqlServer)); c.setSqlQuery("SELECT Id, Admin FROM TESTE_LANCAMENTOS"); },
         kErrFormula, "o campo {Obs} não está nos dados"},
        {"PDF in a folder that does not exist", [&](ReportControl& c) {
             // The output folder does not exist, so only the write can fail; the letter report
             // needs no connection, so nothing else gets in the way.
             c.setOutputFile(path("nao/existe/saida.pdf"));
             c.setReportFileName(reportFile("REL_CR_TESTE_CARTA", dbengine::Dialect::SqlServer));
             c.setParameterFields(0, "@CIDADE;Recife;true");
             c.setParameterFields(1, "@NOME_ADMINISTRADORA;X;true"); },
         kErrOutput, "saida.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_control.reset();
        c.setUp(m_control);
        // runError() resets nothing: reset() and setUp before it decide what the run sees.
        const RunTimeError e = runError();
        EXPECT_EQ(e.number(), c.number) << e.description().toStdString();
        // Each description is checked for part of its text, so the exact wording can change
        // without breaking the case.
        EXPECT_TRUE(e.description().contains(c.text)) << e.description().toStdString();
    }
}

TEST_F(ReportControlTest, AWrongPasswordFailsWithoutShowingTheConnectString)
{
    m_control.setReportFileName(reportFile("REL_CR_TESTE_TABELA", dbengine::Dialect::SqlServer));
    // The password is wrong, so the connection is refused; the error must still name no part of
    // the string that held it.
    m_control.setConnect("DSN=dados;UID=quoven;PWD=Segredo-123;DSQ=quoven;");
    const RunTimeError e = runError();
    EXPECT_EQ(e.number(), kErrDataSource);
    EXPECT_FALSE(e.description().contains("Segredo-123")) << e.description().toStdString();
    // what() is checked apart from description(), since either one may reach a message box or a
    // log.
    EXPECT_FALSE(QString::fromUtf8(e.what()).contains("Segredo-123"));
}

TEST_F(ReportControlTest, PropertiesRefuseValuesTheyDoNotTake)
{
    // Values just outside either end of the window states are refused with RunTimeError.
    for (int state : {-1, 3})
        EXPECT_THROW(m_control.setWindowState(state), RunTimeError);
    EXPECT_THROW(m_control.setFormulas(-1, "a = 1"), RunTimeError);
    EXPECT_THROW(m_control.setParameterFields(-1, "a;1;true"), RunTimeError);
    try {
        // Action 1 is refused with kErrProperty, the number that setter refusals carry.
        m_control.setAction(1);
        ADD_FAILURE() << "accepted";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.number(), kErrProperty);
    }
}

TEST_F(ReportControlTest, WithoutAnOutputFileTheReportOpensInAMaximizedPreview)
{
    // With no output file and no batch folder in the environment, the run opens the preview
    // modally, and the onModal handler runs inside that modal loop.
    m_control.setOutputFile({});
    qunsetenv("QUOVEN_REPORT_OUTPUT");
    m_control.setWindowTitle("Cadastro de Lojas (Visualização)");
    m_control.setReportFileName(reportFile("REL_CR_TESTE_TABELA", dbengine::Dialect::SqlServer));
    m_control.setWindowState(ReportControl::Maximized);
    m_control.setConnect(connect(dbengine::Dialect::SqlServer));
    UiScript script;
    QString title;
    bool maximized = false;
    int pages = 0;
    script.onModal([&](QDialog& shown) {
        title = shown.windowTitle();
        maximized = shown.windowState().testFlag(Qt::WindowMaximized);
        auto* preview = qobject_cast<ReportPreview*>(&shown);
        ASSERT_NE(preview, nullptr);
        // The page count and the first page's image are read only once layout has ended.
        preview->waitUntilLaidOut();
        pages = preview->pageCount();
        EXPECT_TRUE(preview->firstPageShown());
        EXPECT_FALSE(preview->pageImage().isNull());
        // A screen reader hears the page box and the zoom list by what they hold.
        const std::map<QString, QString> nomes{{"ReportPreview.txtPagina", "Página"}, {"ReportPreview.cboZoom", "Zoom"}};
        // The list holds each entry that does not meet its expected name; an empty list passes.
        const QStringList mal = fnEntradasMalOuvidas(shown, nomes);
        EXPECT_TRUE(mal.isEmpty()) << mal.join(u'\n').toStdString();
    });
    // setAction returns only after the preview closes, so the values the handler saved can be
    // checked here.
    m_control.setAction(ReportControl::kActionRun);
    EXPECT_EQ(title, "Cadastro de Lojas (Visualização)");
    EXPECT_TRUE(maximized);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(m_control.lastRun().outputFile.isEmpty());
    // 4 records: the report's own Valor > 0 filter applies with no selection formula.
    EXPECT_EQ(m_control.lastRun().records, 4);
}

TEST_F(ReportControlTest, BatchFolderFromTheEnvironmentNamesThePdfAfterTheReport)
{
    m_control.setOutputFile({});
    // With no output file set, the folder in the environment takes its place, and the PDF is named
    // after the definition file, with .pdf in place of .rpt.
    qputenv("QUOVEN_REPORT_OUTPUT", path("pdf").toLocal8Bit());
    QDir().mkpath(path("pdf"));
    m_control.setReportFileName(reportFile("REL_CR_TESTE_CARTA", dbengine::Dialect::SqlServer));
    m_control.setParameterFields(0, "@CIDADE;Recife;true");
    m_control.setParameterFields(1, "@NOME_ADMINISTRADORA;X;true");
    m_control.setAction(ReportControl::kActionRun);
    // The variable is cleared at once, so later tests in the same process do not write there.
    qunsetenv("QUOVEN_REPORT_OUTPUT");
    EXPECT_EQ(QDir::cleanPath(m_control.lastRun().outputFile), QDir::cleanPath(path("pdf/REL_CR_TESTE_CARTA_SQL.pdf")));
    EXPECT_TRUE(pdfText(path("pdf/REL_CR_TESTE_CARTA_SQL.pdf")).contains("Recife, 31 de março de 2026"));
}

// A report of sums has the database group the form's rows: it reads the groups, and what
// the form stacked after its SELECT is refused as before.
TEST_F(ReportControlTest, AQueryReportReadsTheFormsRowsThroughItsOwnStatement)
{
    // The form's SQL goes in place of {query}, as a subquery, and {@minimo} brings in the formula
    // minimo. With minimo = 10 over stores 10 and 20, 100,00, 50,50 and 200,00 pass and 7,25 is
    // dropped. That gives MASTER 1 50,50, VISA 2 300,00, and 3 350,50 in all.
    writeFile("Relatorios/REL_CR_POR_ADMIN_SQL.rpt",
              R"({"formulas": {"minimo": "0"},
                  "source": {"kind": "query", "around": "SELECT Admin, COUNT(*) AS Qtde, SUM(Valor) AS Valor FROM ({query}) q WHERE Valor > {@minimo} GROUP BY Admin ORDER BY Admin"},
                  "columns": [{"field": "Admin"}, {"field": "Qtde", "format": "number"}, {"field": "Valor", "format": "money"}],
                  "totals": ["Qtde", "Valor"], "countLine": ""})");
    m_control.setReportFileName(programPath("Relatorios/REL_CR_POR_ADMIN_SQL.rpt"));
    m_control.setFormulas(0, "minimo = 10");
    // The trailing line comment must not swallow the rest of the statement once the query is
    // placed inside it.
    m_control.setSqlQuery("SELECT * FROM TESTE_LANCAMENTOS WHERE Loja IN (10, 20) -- sem a loja 30");
    m_control.setConnect(connect(dbengine::Dialect::SqlServer));
    const QStringList lines = run();
    EXPECT_TRUE(lines.contains("MASTER 1 50,50")) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains("VISA 2 300,00"));
    EXPECT_TRUE(lines.contains("Total geral 3 350,50"));
    EXPECT_EQ(m_control.lastRun().records, 2);
    // The only parameter is minimo's 10, as an integer: the formula's value travels bound, not as
    // text inside the SQL.
    EXPECT_EQ(m_control.lastRun().sqlParameters, std::vector<QVariant>{QVariant(qlonglong(10))});

    // A statement stacked after the SELECT must be refused inside the wrapping statement too.
    m_control.setSqlQuery("SELECT * FROM TESTE_LANCAMENTOS; DELETE FROM TESTE_LANCAMENTOS");
    runError();
    // The table still has five rows, so the stacked DELETE never ran.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TESTE_LANCAMENTOS").toInt(), 5) << "nothing was written";
}

TEST_F(ReportControlTest, AReportReadsWithOneStatementThatOnlyReads)
{
    writeFile("Relatorios/REL_CR_EMPILHADA_SQL.rpt",
              R"({"source": {"kind": "sql", "sql": "SELECT Id FROM TESTE_LANCAMENTOS; DELETE FROM TESTE_LANCAMENTOS"},
                  "columns": [{"field": "Id"}]})");
    // Prints whatever columns it is given: a pragma's row as well.
    writeFile("Relatorios/REL_CR_CONTAGEM_SQL.rpt", R"({"source": {"kind": "query"}, "countLine": "Linhas: {#count}"})");
    writeFile("Relatorios/REL_CR_CONTAGEM_ORA.rpt", R"({"source": {"kind": "query"}, "countLine": "Linhas: {#count}"})");
    writeFile("Relatorios/REL_CR_PRAGMA_SQL.rpt", R"({"source": {"kind": "sql", "sql": "PRAGMA locking_mode = EXCLUSIVE"}})");
    writeFile("Relatorios/REL_CR_AGRUPADA_SQL.rpt",
              R"({"source": {"kind": "query", "around": "SELECT Admin, COUNT(*) AS Qtde FROM ({query}) q GROUP BY Admin"}})");
    const QString contagem = programPath("Relatorios/REL_CR_CONTAGEM_SQL.rpt");
    const QString consulta = reportFile("REL_CR_TESTE_CONSULTA", dbengine::Dialect::SqlServer);
    const QString consultaOracle = reportFile("REL_CR_TESTE_CONSULTA", dbengine::Dialect::Oracle);
    const QString contagemOracle = programPath("Relatorios/REL_CR_CONTAGEM_ORA.rpt");
    // The optimizing pragma analyzes the tables that a statement of the connection searched
    // through an index without statistics: this one, by its store.
    exec("CREATE INDEX IX_TESTE_LANCAMENTOS_LOJA ON TESTE_LANCAMENTOS (Loja)");
    // %1 names the table that eng_row_count reads; the loop at the end gives it TESTE_LANCAMENTOS,
    // which is expected to pass.
    const QString contarNaConsulta =
        QStringLiteral("SELECT Id, Admin, Obs, Valor FROM TESTE_LANCAMENTOS WHERE Loja = 10 AND eng_row_count('%1') >= 0");
    const QString contar = QStringLiteral("SELECT eng_row_count('%1') AS Linhas FROM TESTE_LANCAMENTOS");
    struct Case {
        const char* what;
        QString file;
        QString sql;
        dbengine::Dialect dialect = dbengine::Dialect::SqlServer;
    };
    const Case cases[] = {
        {"stacked after the form's SELECT", consulta, "SELECT Id, Admin, Obs, Valor FROM TESTE_LANCAMENTOS; DELETE FROM TESTE_LANCAMENTOS"},
        // SQLite applies a pragma as it prepares it: what follows the statement is never prepared.
        {"a pragma stacked after the form's SELECT", consulta, "SELECT Id, Admin, Obs, Valor FROM TESTE_LANCAMENTOS; PRAGMA foreign_keys(OFF)"},
        {"a pragma stacked after the form's SELECT, on Oracle", consultaOracle,
         "SELECT Id, Admin, Obs, Valor FROM TESTE_LANCAMENTOS; PRAGMA case_sensitive_like(OFF)", dbengine::Dialect::Oracle},
        {"a delete", consulta, "DELETE FROM TESTE_LANCAMENTOS"},
        {"an update", consulta, "UPDATE TESTE_LANCAMENTOS SET Valor = 0"},
        {"an insert", consulta, "INSERT INTO TESTE_LANCAMENTOS (Id) VALUES (99)"},
        {"a write behind a WITH", consulta, "WITH x AS (SELECT 1) DELETE FROM TESTE_LANCAMENTOS"},
        {"a drop", consulta, "DROP TABLE TESTE_LANCAMENTOS"},
        {"another database attached", consulta, "ATTACH DATABASE 'outra.db' AS outra"},
        {"a transaction", consulta, "BEGIN"},
        {"a procedure call", consulta, "EXEC SP_QUALQUER 1"},
        // Pragmas that only set the connection's state read nothing of the database, and
        // the connection would go back to the pool with them.
        {"the locking mode", contagem, "PRAGMA locking_mode(EXCLUSIVE)"},
        {"the lock wait", contagem, "PRAGMA busy_timeout(0)"},
        {"the cache", contagem, "PRAGMA cache_size(10)"},
        {"a pragma that reads", contagem, "PRAGMA table_info(TESTE_LANCAMENTOS)"},
        {"the journal's pragma", contagem, "PRAGMA journal_mode"},
        {"a pragma in the definition's own query", programPath("Relatorios/REL_CR_PRAGMA_SQL.rpt"), {}},
        {"a pragma inside the definition's query around it", programPath("Relatorios/REL_CR_AGRUPADA_SQL.rpt"), "PRAGMA journal_mode"},
        // SQLite tells less of a pragma's table once the connection has made it: twice.
        {"a pragma's table", contagem, "SELECT name FROM pragma_table_info('TESTE_LANCAMENTOS')"},
        {"a pragma's table again", contagem, "SELECT name FROM pragma_table_info('TESTE_LANCAMENTOS')"},
        // A pointer of the process read, and one put in its place.
        {"a tokenizer's address", contagem, "SELECT hex(fts3_tokenizer('simple')) AS Endereco"},
        {"a tokenizer replaced", contagem, "SELECT fts3_tokenizer('simple', zeroblob(8)) AS Troca"},
        {"stacked in the definition's own query", programPath("Relatorios/REL_CR_EMPILHADA_SQL.rpt"), {}},
        // What the statement calls while it runs: the engine's count of a table's rows, given
        // the optimizing pragma's table (which runs ANALYZE) or SQLite's own tables.
        {"a count that optimizes", consulta, contarNaConsulta.arg("pragma_optimize")},
        {"a count that optimizes, on Oracle", consultaOracle, contarNaConsulta.arg("pragma_optimize"), dbengine::Dialect::Oracle},
        {"a count of the prepared statements", contagem, contar.arg("sqlite_stmt")},
        {"a count of the prepared statements, on Oracle", contagemOracle, contar.arg("sqlite_stmt"), dbengine::Dialect::Oracle},
        {"a count of the file's pages", contagem, contar.arg("dbstat")},
        {"a count of the file's pages, on Oracle", contagemOracle, contar.arg("dbstat"), dbengine::Dialect::Oracle},
    };
    // Each case gets a fresh reset(). The cases whose file carries its own SQL pass an empty
    // query.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_control.reset();
        m_control.setReportFileName(c.file);
        m_control.setSqlQuery(c.sql);
        m_control.setConnect(connect(c.dialect));
        const RunTimeError e = runError();
        EXPECT_EQ(e.number(), kErrReadOnly) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("um único SELECT")) << e.description().toStdString();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TESTE_LANCAMENTOS").toInt(), 5) << "nothing was written";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_schema WHERE name LIKE 'sqlite!_stat%' ESCAPE '!'").toInt(), 0);
    // 100 + 50,50 + 200 + 7,25 - 5 = 352,75: the UPDATE that sets Valor to 0 never ran.
    EXPECT_EQ(scalar("SELECT SUM(Valor) FROM TESTE_LANCAMENTOS").toDouble(), 352.75);
    // ATTACH creates its file when it runs; it is absent from both the test folder and the
    // database folder.
    EXPECT_FALSE(QFile::exists(path("outra.db")));
    EXPECT_FALSE(QFile::exists(path("dados/outra.db")));
    // The connections the refusals used went back to the pool as they came.
    for (const auto dialect : kDialects) {
        const auto session = openSession(dialect);
        EXPECT_EQ(session->execute(QStringLiteral("PRAGMA foreign_keys")).rows->value(0, 0).toInt(), 1);
        EXPECT_EQ(session->execute(QStringLiteral("SELECT CASE WHEN 'abc' LIKE 'ABC' THEN 1 ELSE 0 END AS Igual FROM TESTE_LANCAMENTOS WHERE Id = 1"))
                      .rows->value(0, 0)
                      .toInt(),
                  dialect == dbengine::Dialect::SqlServer ? 1 : 0);
    }

    // A comment after the one statement is no second statement.
    m_control.reset();
    m_control.setReportFileName(consulta);
    // The newline ends the line comment, so the query is one statement and prints the whole table.
    m_control.setSqlQuery("SELECT Id, Admin, Obs, Valor FROM TESTE_LANCAMENTOS -- todos\n");
    m_control.setConnect(connect(dbengine::Dialect::SqlServer));
    EXPECT_TRUE(run().contains("Total geral 352,75"));

    // The count of a table of the database reads, on the connections the refusals used.
    for (const auto dialect : kDialects) {
        SCOPED_TRACE(int(dialect));
        m_control.reset();
        m_control.setReportFileName(reportFile("REL_CR_TESTE_CONSULTA", dialect));
        m_control.setSqlQuery(contarNaConsulta.arg("TESTE_LANCAMENTOS"));
        m_control.setConnect(connect(dialect));
        // 150,50 is store 10's rows 1 and 2: 100,00 + 50,50. A count of a plain table is allowed,
        // on the same pooled connections.
        EXPECT_TRUE(run().contains("Total geral 150,50"));
    }
}

TEST_F(ReportControlTest, AFormulaThatFailsOnARowIsAnErrorWithItsPosition)
{
    writeFile("Relatorios/REL_CR_FORMULA_SQL.rpt",
              R"({"source": {"kind": "query"}, "fields": {"Dobro": "{Valor} * 2 + {Admin}"},
                  "columns": [{"field": "Id"}, {"field": "Dobro"}]})");
    m_control.setReportFileName(programPath("Relatorios/REL_CR_FORMULA_SQL.rpt"));
    m_control.setSqlQuery("SELECT Id, Admin, Valor FROM TESTE_LANCAMENTOS");
    m_control.setConnect(connect(dbengine::Dialect::SqlServer));
    RunTimeError e = runError();
    EXPECT_EQ(e.number(), kErrFormula);
    // Position 13, counted from 1 in "{Valor} * 2 + {Admin}", is the "+", where a number meets a
    // text. The error comes from the first row.
    EXPECT_TRUE(e.description().contains("Erro na fórmula de fields.Dobro, posição 13: tipos incompatíveis: número + texto"))
        << e.description().toStdString();
    // The run fails before the file takes its place, so no partial PDF is left behind.
    EXPECT_FALSE(QFile::exists(path("saida.pdf"))) << "no half a report";

    // In the preview the window closes and the error reaches the form all the same.
    m_control.setOutputFile({});
    qunsetenv("QUOVEN_REPORT_OUTPUT");
    UiScript script;
    // The handler only waits for the layout to end; the failure closes the preview itself.
    script.onModal([](QDialog& shown) { qobject_cast<ReportPreview*>(&shown)->waitUntilLaidOut(); });
    e = runError();
    EXPECT_EQ(e.number(), kErrFormula);
    EXPECT_TRUE(e.description().contains("posição 13")) << e.description().toStdString();
}

TEST_F(ReportControlTest, AReadThatFailsPastTheFirstBlocksIsAnErrorAndLeavesNoFile)
{
    // The blocks after the first are read on another thread while the pages are drawn.
    exec("CREATE TABLE TESTE_GRANDE (Id INTEGER PRIMARY KEY, Valor INTEGER)");
    // Row 9000 holds the smallest 64-bit integer. SQLite's ABS cannot negate it and raises an
    // integer overflow, so the read fails at that row, long after the first block.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
         "INSERT INTO TESTE_GRANDE SELECT i, CASE WHEN i = 9000 THEN -9223372036854775807 - 1 ELSE i END FROM n");
    writeFile("Relatorios/REL_CR_GRANDE_SQL.rpt",
              R"({"source": {"kind": "query"}, "columns": [{"field": "Id"}, {"field": "Absoluto", "format": "integer"}]})");
    m_control.setReportFileName(programPath("Relatorios/REL_CR_GRANDE_SQL.rpt"));
    m_control.setSqlQuery("SELECT Id, ABS(Valor) AS Absoluto FROM TESTE_GRANDE ORDER BY Id");
    m_control.setConnect(connect(dbengine::Dialect::SqlServer));
    const RunTimeError e = runError();
    EXPECT_EQ(e.number(), kErrDataSource);
    EXPECT_TRUE(e.description().contains("REL_CR_GRANDE_SQL.rpt")) << e.description().toStdString();
    // Hidden files are listed too, because the part being written is a hidden file whose name
    // holds saida.pdf, as the cancel test's pattern shows.
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).filter("saida.pdf").isEmpty())
        << "neither the file nor its part is left";

    // Up to the row before it, the same rows print, every one of them.
    m_control.setSqlQuery("SELECT Id, ABS(Valor) AS Absoluto FROM TESTE_GRANDE WHERE Id < 9000 ORDER BY Id");
    const QStringList lines = run();
    EXPECT_TRUE(lines.contains("8999 8999"));
    // 8999 records: every row before the failing one, with none lost between the blocks read on
    // the other thread.
    EXPECT_EQ(m_control.lastRun().records, 8999);
}

// A print whose database another program keeps locked gives up after a bounded wait and
// says which database is locked, instead of waiting for as long as the lock is held.
TEST_F(ReportControlTest, APrintGivesUpOnADatabaseKeptLockedAndNamesIt)
{
    // A second handle on the same database file, standing for the other program.
    auto other = dbengine::DatabaseHandle::open(databaseFile(), false);
    ASSERT_TRUE(other);
    // SQLITE_OK: the other handle now holds the lock that keeps the print out.
    ASSERT_EQ(other->holdAlone(), SQLITE_OK);
    // Should the print wait on, the other program lets go after a while and the print runs.
    std::mutex mutex;
    std::condition_variable ended;
    bool printed = false;
    // letsGo drops the lock once the print is over, or after 10 s at the latest. A print that
    // waited on would still finish, and then the 8000 ms check would fail.
    std::thread letsGo([&] {
        std::unique_lock lock(mutex);
        ended.wait_for(lock, std::chrono::seconds(10), [&] { return printed; });
        other.reset();
    });
    // A lock wait of 300 ms. It is set back to 30000 below, so later tests wait as before.
    dbengine::setDefaultLockWait(300);
    m_control.setReportFileName(reportFile("REL_CR_TESTE_TABELA", dbengine::Dialect::SqlServer));
    m_control.setConnect(connect(dbengine::Dialect::SqlServer));
    QElapsedTimer clock;
    clock.start();
    const RunTimeError e = runError();
    const qint64 waited = clock.elapsed();
    {
        const std::lock_guard lock(mutex);
        // printed is set under the mutex, so the waiting thread cannot miss the notification.
        printed = true;
    }
    ended.notify_one();
    letsGo.join();
    dbengine::setDefaultLockWait(30000);
    // Far below the 10 s after which the lock would go: the print gave up on its own bounded wait.
    EXPECT_LT(waited, 8000);
    EXPECT_EQ(e.number(), kErrDataSource);
    EXPECT_EQ(e.description(), QStringLiteral("Erro ao ler os dados do relatório REL_CR_TESTE_TABELA_SQL.rpt: a base de dados %1 "
                                              "está bloqueada por outro programa (Lock request time out period exceeded. (1222))")
                                   .arg(databaseFile()));
}

TEST_F(ReportControlTest, ThePreviewSavesAndPrintsThePagesItLaidOut)
{
    m_control.setOutputFile({});
    qunsetenv("QUOVEN_REPORT_OUTPUT");
    m_control.setReportFileName(reportFile("REL_CR_TESTE_TABELA", dbengine::Dialect::SqlServer));
    m_control.setConnect(connect(dbengine::Dialect::SqlServer));
    UiScript script;
    // Both buttons are clicked inside the preview's handler. Each opens its own modal, taken by
    // the next handlers in turn: the file dialog first, then the print dialog.
    script.onModal([](QDialog& shown) {
        auto* preview = qobject_cast<ReportPreview*>(&shown);
        ASSERT_NE(preview, nullptr);
        preview->waitUntilLaidOut();
        preview->findChild<QToolButton*>("cmdExportarPdf")->click();
        preview->findChild<QToolButton*>("cmdImprimir")->click();
    });
    script.onModal([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        // The user types the file's name and saves.
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(path("gravado.pdf"));
        static_cast<QDialog*>(files)->accept();
    });
    script.onModal([&](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        ASSERT_NE(print, nullptr);
        // The printer the user picks: a file (there is no print server here). The dialog is
        // left as accepted without applying its own page of settings over that choice.
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path("impresso.pdf"));
        print->setResult(QDialog::Accepted);
        print->hide();
    });
    m_control.setAction(ReportControl::kActionRun);
    for (const char* file : {"gravado.pdf", "impresso.pdf"}) {
        SCOPED_TRACE(file);
        const QStringList lines = squeezedLines(pdfText(path(file)));
        EXPECT_TRUE(lines.contains("1 10 VISA 05/03/2004 100,00")) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains("Total de registros: 4"));
        // "Página 1 de 1" in both files: the saved file and the printed one both use the finished
        // layout.
        EXPECT_TRUE(lines.contains("Página 1 de 1")) << "the page count, known once the layout ended";
    }
}

// The print dialog's output file is judged as Qt's own dialog judged it, without being
// opened: a folder is refused, and a file that exists is written over only once the user says
// so; the dialog stays open until then.
TEST_F(ReportControlTest, ThePrintDialogAsksBeforeWritingOverItsOutputFile)
{
    m_control.setOutputFile({});
    qunsetenv("QUOVEN_REPORT_OUTPUT");
    m_control.setReportFileName(reportFile("REL_CR_TESTE_TABELA", dbengine::Dialect::SqlServer));
    m_control.setConnect(connect(dbengine::Dialect::SqlServer));
    writeFile("velho.pdf", "antigo");
    ASSERT_TRUE(QDir().mkpath(path("pasta")));
    UiScript script;
    script.onModal([](QDialog& shown) {
        auto* preview = qobject_cast<ReportPreview*>(&shown);
        ASSERT_NE(preview, nullptr);
        preview->waitUntilLaidOut();
        preview->findChild<QToolButton*>("cmdImprimir")->click();
    });
    script.onModal([&](QDialog& dialog) {
        // The file name box is enabled because the printer chosen is a file.
        auto* file = dialog.findChild<QLineEdit*>("filename");
        ASSERT_TRUE(file && file->isEnabled());
        QAbstractButton* print = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        const struct {
            QString name;
            ui::Answer answer;
            ui::Buttons buttons;
        } cases[] = {
            {path("pasta"), ui::Answer::Ok, ui::Buttons::Ok},
            {path("velho.pdf"), ui::Answer::No, ui::Buttons::YesNo},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            file->setText(c.name);
            // The answer is queued before the click, for the box the click opens.
            script.answer(c.answer);
            print->click();
            EXPECT_EQ(script.lastBox().buttons, c.buttons);
            EXPECT_TRUE(script.lastBox().text.contains(c.name)) << script.lastBox().text.toStdString();
            EXPECT_TRUE(dialog.isVisible()) << "the dialog closed";
        }
        // Neither refusal touched the existing file.
        EXPECT_EQ(readFile("velho.pdf"), "antigo");
        file->setText(path("velho.pdf"));
        // Yes lets the dialog close and the print write over velho.pdf.
        script.answer(ui::Answer::Yes);
        print->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    m_control.setAction(ReportControl::kActionRun);
    EXPECT_TRUE(squeezedLines(pdfText(path("velho.pdf"))).contains("Total de registros: 4"));
}

TEST_F(ReportControlTest, ACrossTableShowsTheMeasureTheParameterNamesInItsOwnFormat)
{
    // Stores by administrator: the count, the amount or the average, as the form asks, each
    // in its own format.
    writeFile("Relatorios/REL_CR_CRUZADA_SQL.rpt", R"j({
      "parameters": [{"name": "TIPO_DADOS", "prefixed": true, "type": "number", "default": "0"}],
      "source": {"kind": "sql", "sql": "SELECT Loja, Admin, Valor FROM TESTE_LANCAMENTOS"},
      "crosstab": {
        "rows": {"field": "Loja", "title": "Loja"},
        "columns": {"field": "Admin"},
        "value": "IF {?TIPO_DADOS} = 0 THEN Count() ELSE IF {?TIPO_DADOS} = 1 THEN Sum({Valor}) ELSE Sum({Valor}) / Count()",
        "format": "money",
        "formats": [{"when": "{?TIPO_DADOS} = 0", "format": "number"}, {"when": "{?TIPO_DADOS} = 2", "format": "#,##0.000"}]
      },
      "summary": ["Total vendido: {=Sum({Valor}):money} em {=Count()} lançamentos, maior {=Maximum({Valor}):money}"]
    })j");
    struct Case {
        const char* tipo;
        QStringList expected;
    };
    const Case cases[] = {
        {"0", {"Loja AMEX MASTER VISA Total", "10 0 1 1 2", "20 0 0 2 2", "Total 1 1 3 5"}},
        {"1", {"10 0,00 50,50 100,00 150,50", "20 0,00 0,00 207,25 207,25", "Total -5,00 50,50 307,25 352,75"}},
        // An average of no rows is nothing: an empty cell.
        {"2", {"20 103,625 103,625", "Total -5,000 50,500 102,417 70,550"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo);
        m_control.reset();
        m_control.setReportFileName(programPath("Relatorios/REL_CR_CRUZADA_SQL.rpt"));
        // The parameter chooses the measure: it picks the value formula's branch and the matching
        // format.
        m_control.setParameterFields(0, QStringLiteral("@TIPO_DADOS;%1;true").arg(c.tipo));
        m_control.setConnect(connect(dbengine::Dialect::SqlServer));
        const QStringList lines = run();
        for (const QString& line : c.expected)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << lines.join('\n').toStdString();
        // The summary does not depend on the parameter: the sum, count and maximum of all five
        // rows.
        EXPECT_TRUE(lines.contains("Total vendido: 352,75 em 5 lançamentos, maior 200,00")) << lines.join('\n').toStdString();
    }
}

TEST_F(ReportControlTest, NumberParametersKeepEveryDigitTheFormSends)
{
    // The balance carried from the year before, as the balance view sends it: far beyond
    // what a floating number holds to the cent. The minimum filters the query as a number.
    writeFile("fontes/REL_CR_SALDO.rpt", R"j({
      "parameters": [{"name": "@SALDO_ACUMULADO", "type": "number"},
                     {"name": "VALOR_MINIMO", "prefixed": true, "type": "number", "default": "0"}],
      "source": {"kind": "sql", "sql": "SELECT Id, Valor FROM TESTE_LANCAMENTOS WHERE Valor > {?VALOR_MINIMO} ORDER BY Id"},
      "columns": [{"field": "Id", "title": "Mês"}, {"field": "Valor", "title": "Saldo", "format": "money"}],
      "summary": ["Ano anterior: {={?@SALDO_ACUMULADO}:money}", "Saldo final: {={?@SALDO_ACUMULADO} + Sum({Valor}):money}"]
    })j");
    // Installing turns fontes/REL_CR_SALDO.rpt into the _SQL and _ORA files that reportFile names.
    installDefinitions(path("fontes"), path("Relatorios"));
    for (const dbengine::Dialect dialect : kDialects) {
        SCOPED_TRACE(dialect == dbengine::Dialect::Oracle ? "Oracle" : "SQL Server");
        // VALOR_MINIMO is marked prefixed, so its name takes "@" only on SqlServer.
        // @SALDO_ACUMULADO keeps its "@" in both dialects.
        const QString prefix = dialect == dbengine::Dialect::Oracle ? "" : "@";
        m_control.reset();
        m_control.setReportFileName(reportFile("REL_CR_SALDO", dialect));
        m_control.setParameterFields(0, "@SALDO_ACUMULADO;12345678901234567.89;true");
        m_control.setParameterFields(1, prefix + "VALOR_MINIMO;50.25;true");
        m_control.setConnect(connect(dialect));
        const QStringList lines = run();
        const qsizetype headings = lines.indexOf("Mês Saldo");
        ASSERT_GE(headings, 0) << lines.join('\n').toStdString();
        // Valor > 50,25 keeps 100,00, 50,50 and 200,00: three records, then the carried balance.
        EXPECT_EQ(lines.mid(headings + 1, 5), QStringList({"1 100,00", "2 50,50", "3 200,00", "Total de registros: 3",
                                                           "Ano anterior: 12.345.678.901.234.567,89"}));
        // 12.345.678.901.234.567,89 + 350,50 = 12.345.678.901.234.918,39, exact to the cent, which
        // a double's 53-bit mantissa cannot hold at that size.
        EXPECT_TRUE(lines.contains("Saldo final: 12.345.678.901.234.918,39")) << lines.join('\n').toStdString();
    }
    m_control.reset();
    m_control.setReportFileName(reportFile("REL_CR_SALDO", dbengine::Dialect::SqlServer));
    // For this number parameter, 1.234,56 with a thousands dot and a decimal comma is refused.
    m_control.setParameterFields(0, "@SALDO_ACUMULADO;1.234,56;true");
    m_control.setConnect(connect(dbengine::Dialect::SqlServer));
    EXPECT_EQ(runError().number(), kErrParameterValue);
}

TEST_F(ReportControlTest, AViewColumnComputedFromDatesIsADate)
{
    // The view's column has no declared type: the database hands its dates over as texts.
    exec("CREATE VIEW VW_TESTE_VENCIMENTOS AS SELECT Id, COALESCE(CASE WHEN Obs IS NULL THEN NULL ELSE Data END, Data) "
         "AS Vencimento, Obs FROM TESTE_LANCAMENTOS");
    writeFile("fontes/REL_CR_VENCIMENTOS.rpt", R"j({
      "source": {"kind": "table", "table": "VW_TESTE_VENCIMENTOS", "orderBy": "Vencimento DESC"},
      "fields": {"Mes": "MonthName({Vencimento})", "Prazo": "DateAdd('d', 30, {Vencimento})", "Texto": "Coalesce({Obs}, '-')"},
      "columns": [{"field": "Id"}, {"field": "Vencimento", "width": 40}, {"field": "Mes"}, {"field": "Prazo", "format": "date"},
                  {"field": "Texto", "width": 30}],
      "summary": ["Último: {=Maximum({Vencimento})}"]
    })j");
    installDefinitions(path("fontes"), path("Relatorios"));
    for (const dbengine::Dialect dialect : kDialects) {
        SCOPED_TRACE(dialect == dbengine::Dialect::Oracle ? "Oracle" : "SQL Server");
        m_control.reset();
        m_control.setReportFileName(reportFile("REL_CR_VENCIMENTOS", dialect));
        m_control.setConnect(connect(dialect));
        const QStringList lines = run();
        // With Vencimento DESC, row 4 (01/04) comes before row 3 (31/03 23:59:59). A midnight time
        // prints as the date alone; other times print with it. Adding 30 days gives 01/05 and
        // 30/04.
        EXPECT_EQ(lines.mid(lines.indexOf("4 01/04/2004 Abril 01/05/2004 -"), 2),
                  QStringList({"4 01/04/2004 Abril 01/05/2004 -", "3 31/03/2004 23:59:59 Março 30/04/2004 O'Brien"}))
            << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains("1 05/03/2004 10:00:00 Março 04/04/2004 primeira")) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains("Último: 01/04/2004")) << lines.join('\n').toStdString();
    }
}

namespace {

// The progress window of a print, whose "Cancelar" the user clicks once `clicks` says so
// (asked at each round of the window; it may wait for its moment).
class ProgressWindow : public ui::LongTask {
public:
    explicit ProgressWindow(std::function<bool()> clicks)
        : m_clicks(std::move(clicks))
    {
    }
    // Once m_clicks has said yes, the window stays cancelled: m_clicks is not asked again, and
    // step() returns false from then on.
    bool step() override { return !(m_cancelled = m_cancelled || m_clicks()); }

private:
    std::function<bool()> m_clicks;
    bool m_cancelled = false;
};

// While it lives, every print runs under such a window.
class ProgressWindows {
public:
    explicit ProgressWindows(std::function<bool()> clicks)
    {
        // clicks is copied into each window, so each print gets a new window whose m_cancelled
        // starts false, while all of them share the same function.
        ui::setLongTaskFactory([clicks](const QString&) { return std::make_unique<ProgressWindow>(clicks); });
    }
    // An empty factory on the way out, so prints after this scope do not use the test's window.
    ~ProgressWindows() { ui::setLongTaskFactory({}); }
    ProgressWindows(const ProgressWindows&) = delete;
    ProgressWindows& operator=(const ProgressWindows&) = delete;
};

// Waits up to `milliseconds` for `ready`; whether it came.
bool waitFor(const std::function<bool()>& ready, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // Polls every millisecond, so the caller's thread is busy for up to the whole wait.
    while (!ready()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QThread::msleep(1);
    }
    return true;
}

bool wholePdf(const QString& file)
{
    QFile f(file);
    // A file counts as whole when it ends in "%%EOF\n". An empty name, a missing file, or a file
    // of 6 bytes or fewer is not whole.
    return !file.isEmpty() && f.open(QIODevice::ReadOnly) && f.size() > 6 && f.seek(f.size() - 6) && f.read(6) == "%%EOF\n";
}

} // namespace

TEST_F(ReportControlTest, ACancelLeavesTheOldPdfOrComesTooLateToRemoveTheNewOne)
{
    exec("CREATE TABLE TESTE_GRANDE (Id INTEGER PRIMARY KEY)");
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) INSERT INTO TESTE_GRANDE SELECT i FROM n");
    writeFile("Relatorios/REL_CR_GRANDE_SQL.rpt", R"({"source": {"kind": "query"}, "columns": [{"field": "Id"}]})");
    m_control.setReportFileName(programPath("Relatorios/REL_CR_GRANDE_SQL.rpt"));
    m_control.setSqlQuery("SELECT Id FROM TESTE_GRANDE ORDER BY Id");
    m_control.setConnect(connect(dbengine::Dialect::SqlServer));
    const QString target = path("saida.pdf");
    const auto partial = [&] {
        // The part being written is a hidden temporary beside the target. An empty name means none
        // exists, which wholePdf treats as not whole.
        const QStringList parts = QDir(path("")).entryList({".saida.pdf.quoven-*.tmp"}, QDir::Files | QDir::Hidden);
        return parts.isEmpty() ? QString() : path(parts[0]);
    };
    const QByteArray old = "%PDF-1.4 the print before";

    struct Case {
        const char* stage;
        std::function<bool()> clicks;
        bool cancelled;
    };
    // The first case cancels at the first question. The second waits up to 60 s for the new file
    // to be whole, under either name, and then cancels. The third is below.
    const Case cases[] = {
        {"while the pages are laid out", [] { return true; }, true},
        {"once the new file is written, before it takes the old one's place",
         [&] { return waitFor([&] { return wholePdf(partial()) || wholePdf(target); }, 60000); }, true},
        // Once the new file has taken the old one's place the print is done: the window does
        // not ask any more, or its answer comes too late.
        {"once the new file has taken the old one's place", [&, asked = false]() mutable {
             // asked lets the window answer only once. The first call waits up to 2 s for the
             // target itself to be whole and clicks only if it is; every later call says no.
             return !std::exchange(asked, true) && waitFor([&] { return wholePdf(target); }, 2000);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // The old file is written again before each case, so each cancel is checked against it.
        writeFile("saida.pdf", old);
        const ProgressWindows windows(c.clicks);
        try {
            m_control.setAction(ReportControl::kActionRun);
            EXPECT_FALSE(c.cancelled) << "the print went on";
            EXPECT_TRUE(wholePdf(target));
            // 3000 is the last Id, so every row made it into the new file.
            EXPECT_TRUE(pdfText(target).contains("3000"));
        } catch (const RunTimeError& e) {
            EXPECT_TRUE(c.cancelled) << e.description().toStdString();
            EXPECT_EQ(e.number(), kErrCancelled);
            EXPECT_EQ(e.description(), QStringLiteral("Impressão cancelada."));
            // A cancel leaves the old file byte for byte.
            EXPECT_EQ(readFile("saida.pdf"), old);
        }
        // No temporary is left, whether the print was cancelled or went on.
        EXPECT_TRUE(QDir(path("")).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(ReportControlTest, APdfThatCannotBeWrittenSaysWhy)
{
    const struct {
        const char* writer;
        const char* name;
    } cases[] = {
        {"the standard fonts", "Administradora Exemplo"},
        {"Qt's engine, for a text outside Windows-1252", "Łódź Płatności Ωmega"},
    };
    // A disk full from the start, and one that takes the first bytes of the file.
    for (const qint64 room : {0, 700}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.writer) + ", room for " + std::to_string(room));
            const FullDisk disk(room);
            m_control.setReportFileName(reportFile("REL_CR_TESTE_CARTA", dbengine::Dialect::SqlServer));
            m_control.setParameterFields(0, "@CIDADE;Recife;true");
            // The second name holds letters outside Windows-1252, which sends the PDF through Qt's
            // engine instead of the standard fonts.
            m_control.setParameterFields(1, QStringLiteral("@NOME_ADMINISTRADORA;%1;true").arg(QString::fromUtf8(c.name)));
            const RunTimeError e = runError();
            EXPECT_EQ(e.number(), kErrOutput);
            // The description joins the target's path and the system's own text for ENOSPC, in the
            // local encoding.
            EXPECT_EQ(e.description(), QStringLiteral("Não foi possível gravar %1: %2").arg(path("saida.pdf"), QString::fromLocal8Bit(std::strerror(ENOSPC))));
            EXPECT_TRUE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).filter("saida.pdf").isEmpty())
                << "neither the file nor its part is left";
        }
    }
}

// The preview's two ways of writing a PDF file, its "PDF" button and its "Imprimir" to the
// printer that is a file, as the user takes them: the old file stays whole until the new
// one is whole, a failure says why, a cancel says so.
TEST_F(ReportControlTest, ThePreviewReplacesAPdfOnlyWithAWholeOne)
{
    exec("CREATE TABLE TESTE_GRANDE (Id INTEGER PRIMARY KEY)");
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) INSERT INTO TESTE_GRANDE SELECT i FROM n");
    writeFile("Relatorios/REL_CR_GRANDE_SQL.rpt", R"({"source": {"kind": "query"}, "columns": [{"field": "Id"}]})");
    m_control.setOutputFile({});
    qunsetenv("QUOVEN_REPORT_OUTPUT");
    m_control.setReportFileName(programPath("Relatorios/REL_CR_GRANDE_SQL.rpt"));
    m_control.setSqlQuery("SELECT Id FROM TESTE_GRANDE ORDER BY Id");
    m_control.setConnect(connect(dbengine::Dialect::SqlServer));
    // The PDF the user picks is a link to a private file of another folder.
    const QByteArray old = "%PDF-1.4 the print before";
    QDir(folder()).mkpath("privados");
    // relatorio.pdf in the test folder is a link to privados/relatorio.pdf. The user picks the
    // link, and the file behind it must be the one replaced.
    ASSERT_TRUE(QFile::link(path("privados/relatorio.pdf"), path("relatorio.pdf")));
    const QString target = path("privados/relatorio.pdf");

    // The text of the box the preview shows for a failed write, with error number 31010 and
    // ENOSPC's text.
    const QString failed = "Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\n\nErro (31010): Não foi possível gravar "
                           + path("relatorio.pdf") + ": " + QString::fromLocal8Bit(std::strerror(ENOSPC));
    struct Case {
        const char* situation;
        qint64 room;    // what the disk takes; -1: room enough
        bool cancels;   // the user clicks "Cancelar" on the progress window
        QString box;    // what the user is told; empty: nothing
    };
    const Case cases[] = {
        {"a full disk", 0, false, failed},
        {"a disk that fills up midway", 5000, false, failed},
        {"a cancel", -1, true, "Impressão cancelada."},
        {"room on the disk", -1, false, {}},
    };
    for (const char* button : {"cmdExportarPdf", "cmdImprimir"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(button) + ", " + c.situation);
            writeFile("privados/relatorio.pdf", old);
            // The file behind the link is readable and writable only by its owner, which checks
            // that a replacement keeps those permissions.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
            std::optional<FullDisk> disk;
            // A FullDisk is made only for a case with a room limit; -1 leaves the disk as it is.
            if (c.room >= 0)
                disk.emplace(c.room);
            const ProgressWindows windows([&] { return c.cancels; });
            UiScript script;
            script.onModal([&](QDialog& shown) {
                auto* preview = qobject_cast<ReportPreview*>(&shown);
                ASSERT_NE(preview, nullptr);
                preview->waitUntilLaidOut();
                preview->findChild<QToolButton*>(button)->click();
            });
            script.onModal([&](QDialog& dialog) {
                // The print dialog is answered as in the earlier printing test, with the link as
                // the file that receives the output.
                if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
                    // The printer that is a PDF file, picked as in ThePreviewSavesAndPrintsThePagesItLaidOut.
                    print->printer()->setOutputFormat(QPrinter::PdfFormat);
                    print->printer()->setOutputFileName(path("relatorio.pdf"));
                    print->setResult(QDialog::Accepted);
                    print->hide();
                    return;
                }
                auto* files = qobject_cast<QFileDialog*>(&dialog);
                ASSERT_NE(files, nullptr);
                // The user has said yes to replacing the file the dialog asks about.
                files->setOption(QFileDialog::DontConfirmOverwrite);
                files->findChild<QLineEdit*>("fileNameEdit")->setText(path("relatorio.pdf"));
                static_cast<QDialog*>(files)->accept();
            });
            // An Ok is queued only when a box is expected, so a box that was not expected finds no
            // answer waiting.
            if (!c.box.isEmpty())
                script.answer(ui::Answer::Ok);
            m_control.setAction(ReportControl::kActionRun);
            // The disk is set free before the checks, so the files can be read.
            disk.reset();
            EXPECT_EQ(script.boxTexts(), c.box.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.box});
            if (!c.box.isEmpty()) {
                EXPECT_EQ(script.lastBox().icon, c.cancels ? ui::Icon::Information : ui::Icon::Critical);
            }
            // The link itself is never replaced: the write goes through it to the file behind.
            EXPECT_TRUE(QFileInfo(path("relatorio.pdf")).isSymLink());
            if (c.box.isEmpty()) {
                EXPECT_TRUE(wholePdf(target));
                EXPECT_TRUE(pdfText(target).contains("3000"));
            } else {
                EXPECT_EQ(readFile("privados/relatorio.pdf"), old);
            }
            // Qt also reports ReadUser and WriteUser for the current user, here the file's owner.
            // Nothing beyond the owner's read and write was added.
            EXPECT_EQ(QFile::permissions(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
            // No temporary is left beside the file behind the link.
            EXPECT_EQ(QDir(path("privados")).entryList(QDir::Files | QDir::Hidden), QStringList{"relatorio.pdf"});
            // QDir::System also lists broken links, so even a stray part or a broken link would
            // show up; only the link is there.
            EXPECT_EQ(QDir(folder()).entryList({"*.pdf*"}, QDir::Files | QDir::Hidden | QDir::System), QStringList{"relatorio.pdf"});
        }
    }
}

// The preview's PDF to a FIFO that nobody reads: refused at once by its name, without the
// windows waiting for a reader (a wait there would hold the progress window and its
// Cancelar).
TEST_F(ReportControlTest, ThePreviewRefusesAFifoNobodyReadsAtOnce)
{
    m_control.setOutputFile({});
    qunsetenv("QUOVEN_REPORT_OUTPUT");
    m_control.setReportFileName(reportFile("REL_CR_TESTE_CARTA", dbengine::Dialect::SqlServer));
    m_control.setParameterFields(0, "@CIDADE;Recife;true");
    m_control.setParameterFields(1, "@NOME_ADMINISTRADORA;Exemplo;true");
    // A FIFO named fifo.pdf that no process opens for reading.
    const FifoSemLeitor fifo(path("fifo.pdf"));
    ASSERT_TRUE(fifo.criada());
    const ProgressWindows windows([] { return false; });
    UiScript script;
    qint64 took = -1;
    script.onModal([&](QDialog& shown) {
        auto* preview = qobject_cast<ReportPreview*>(&shown);
        ASSERT_NE(preview, nullptr);
        preview->waitUntilLaidOut();
        QElapsedTimer clock;
        clock.start();
        // The click's time covers the whole attempt, file dialog included, because the modal
        // dialog runs inside click().
        preview->findChild<QToolButton*>("cmdExportarPdf")->click();
        took = clock.elapsed();
    });
    script.onModal([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        files->setOption(QFileDialog::DontConfirmOverwrite);
        files->findChild<QLineEdit*>("fileNameEdit")->setText(path("fifo.pdf"));
        static_cast<QDialog*>(files)->accept();
    });
    script.answer(ui::Answer::Ok);
    m_control.setAction(ReportControl::kActionRun);
    EXPECT_FALSE(fifo.atendeu()) << "the preview waited for a reader";
    EXPECT_GE(took, 0);
    EXPECT_LT(took, 10000);
    EXPECT_EQ(script.boxTexts(), std::vector<QString>{"Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\n\n"
                                                      "Erro (31010): Não foi possível gravar "
                                                      + path("fifo.pdf") + ": " + QString::fromLocal8Bit(std::strerror(ENXIO))});
    // The FIFO is still there; no file took its place.
    EXPECT_TRUE(fifo.ehFifo());
}

// The preview's PDF, saved or printed into a file, never takes the place of the database the
// report was read from: the preview says so and the database stays as it was.
TEST_F(ReportControlTest, ThePreviewNeverWritesItsPdfOverTheDatabase)
{
    m_control.setOutputFile({});
    qunsetenv("QUOVEN_REPORT_OUTPUT");
    m_control.setReportFileName(reportFile("REL_CR_TESTE_TABELA", dbengine::Dialect::SqlServer));
    m_control.setConnect(connect(dbengine::Dialect::SqlServer));
    // relatorio.pdf is a link to the database file, so printing to it would write over the
    // database.
    ASSERT_TRUE(QFile::link(databaseFile(), path("relatorio.pdf")));
    const QByteArray before = readFile("dados/quoven.db");
    UiScript script;
    script.onModal([](QDialog& shown) {
        auto* preview = qobject_cast<ReportPreview*>(&shown);
        ASSERT_NE(preview, nullptr);
        preview->waitUntilLaidOut();
        preview->findChild<QToolButton*>("cmdExportarPdf")->click();
        preview->findChild<QToolButton*>("cmdImprimir")->click();
    });
    script.onModal([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        files->setOption(QFileDialog::DontConfirmOverwrite);
        // The save goes straight to the database file's own path.
        files->findChild<QLineEdit*>("fileNameEdit")->setText(databaseFile());
        static_cast<QDialog*>(files)->accept();
    });
    script.onModal([&](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        ASSERT_NE(print, nullptr);
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path("relatorio.pdf"));
        print->setResult(QDialog::Accepted);
        print->hide();
    });
    // One Ok for each of the two refusal boxes, the save's and the print's.
    script.answer(ui::Answer::Ok);
    script.answer(ui::Answer::Ok);
    m_control.setAction(ReportControl::kActionRun);
    const QString said = "Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\n\n"
                         "Erro (31010): Não foi possível gravar %1: é um arquivo da base de dados em uso";
    // Each box names the path the user gave: the database file for the save, the link for the
    // print.
    EXPECT_EQ(script.boxTexts(), (std::vector<QString>{said.arg(databaseFile()), said.arg(path("relatorio.pdf"))}));
    // The database file is byte for byte what it was before the preview.
    EXPECT_EQ(readFile("dados/quoven.db"), before);
    EXPECT_TRUE(QFileInfo(path("relatorio.pdf")).isSymLink());
}
