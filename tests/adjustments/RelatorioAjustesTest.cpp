// The adjustments report: its SQL text and formulas from the query form's filters in both
// dialects, the rows each filter finds, and both variants printed into a PDF.

#include "adjustments/AjustesRelFixture.h"
#include "adjustments/RelatorioAjustes.h"
#include "platform/error/RunTimeError.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportTestSupport.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/sql/FuncSQL.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

// The two connection strings differ only in their provider, and each case gets the same string as
// the SQL helpers, so the expected text follows whichever dialect the string selects.
const QString kSql = QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=conc");
const QString kOra = QStringLiteral("Provider=MSDAORA.1;Data Source=conc;User ID=u");
// Every expected statement is kInicio, then " WHERE" plus the case's text only when that text is
// not empty, then kOrdem, so the sort order never depends on the filters.
const QString kInicio = QStringLiteral("SELECT * FROM VW_Concil_Sintetica_DET");
const QString kOrdem = QStringLiteral(" ORDER BY Loj_Numero_Loja ASC, Adm_Codigo_Admin ASC");

// A named filter case: prepara sets up the form's filter and the user's support data, and onde
// builds the text expected after WHERE for one connection string.
struct Caso {
    const char* nome;
    std::function<void(FiltroRelatorioAjustes&, ApoioConcil&)> prepara;
    std::function<QString(const QString& cs)> onde; // the text after " WHERE", "" for none
};

} // namespace

// The test fixes the exact SQL text sqlRelatorioAjustes builds, spacing included, for each filter
// on both dialects, and then checks that an exporter that is not a number is refused.
TEST(RelatorioAjustes, TextOfTheFiltersInBothDialects)
{
    // In ApoioConcil, the first flag true (as for Raizu) leaves out any administrator clause. With
    // it false, the second flag picks a subquery on the business base, and otherwise the fourth
    // field's ready-quoted list is used.
    const Caso casos[] = {
        {"nothing chosen", [](FiltroRelatorioAjustes&, ApoioConcil&) {}, [](const QString&) { return QString(); }},
        {"an ordinary user sees his administrators, read in the business base",
         [](FiltroRelatorioAjustes&, ApoioConcil& a) { a = {QStringLiteral("O'Neil"), false, true, {}, {}}; },
         [](const QString& cs) {
             // The user name is quoted by doubling its apostrophe, O'Neil becoming 'O''Neil', and
             // UPPER on both sides makes the match ignore case; fnSQLNoLock adds the dialect's
             // table hint after the alias.
             return QStringLiteral(" Adm_Codigo_Admin IN (SELECT usu.Adm_Codigo_Admin FROM CNC_Usuario_Admin usu")
                 + fnSQLNoLock(cs) + QStringLiteral(" WHERE UPPER(usu.usu_nome_usuario) = UPPER('O''Neil')) ");
         }},
        {"or listed from the access base",
         [](FiltroRelatorioAjustes&, ApoioConcil& a) { a = {QStringLiteral("ana"), false, false, QStringLiteral("'01'"), {}}; },
         [](const QString&) { return QStringLiteral(" Adm_Codigo_Admin IN ('01') "); }},
        {"a user linked to none sees nothing",
         [](FiltroRelatorioAjustes&, ApoioConcil& a) { a = {QStringLiteral("ana"), false, false, {}, {}}; },
         [](const QString&) { return QStringLiteral(" Adm_Codigo_Admin IN (NULL) "); }},
        {"a chosen administrator replaces the restriction, quoted",
         [](FiltroRelatorioAjustes& f, ApoioConcil& a) {
             // The user here is restricted, but the chosen dcAdmin alone is expected, as an
             // equality, with its quote doubled: 0' becomes '0'''.
             a = {QStringLiteral("ana"), false, true, {}, {}};
             f.dcAdmin = QStringLiteral("0'");
         },
         [](const QString&) { return QStringLiteral(" Adm_Codigo_Admin = '0''' "); }},
        {"store hierarchy and product",
         [](FiltroRelatorioAjustes& f, ApoioConcil& a) {
             // The store clause takes the support's hierarchy list 10,11 unquoted rather than
             // dcLoja itself, and the product term follows it joined by AND.
             f.dcLoja = QStringLiteral("10");
             a.hierarquiaLoja = QStringLiteral("10,11");
             f.dcProduto = QStringLiteral("CC");
         },
         [](const QString&) { return QStringLiteral(" Loj_Numero_Loja IN (10,11)AND Prod_Codigo = 'CC' "); }},
        {"open MF status",
         [](FiltroRelatorioAjustes& f, ApoioConcil&) { f.dcStatusConciliacao = QStringLiteral("  "); },
         [](const QString& cs) {
             // Two blanks mean an open status, and fnSQLNulo reads a Null column as those two
             // blanks, so Null rows match as well; the rows test counts three open ones.
             return QStringLiteral(" (") + fnSQLNulo(cs, QStringLiteral("Aj_Conc_Admin_Mov_Financ"), QStringLiteral("'  '"))
                 + QStringLiteral(" = '  ')");
         }},
        {"reconciled MF status",
         [](FiltroRelatorioAjustes& f, ApoioConcil&) { f.dcStatusConciliacao = QStringLiteral("CO"); },
         [](const QString&) { return QStringLiteral(" RTRIM(Aj_Conc_Admin_Mov_Financ) IN ('CM', '00')"); }},
        {"an MF code",
         [](FiltroRelatorioAjustes& f, ApoioConcil&) { f.dcStatusConciliacao = QStringLiteral("CM"); },
         [](const QString&) { return QStringLiteral(" RTRIM(Aj_Conc_Admin_Mov_Financ) = 'CM' "); }},
        {"revision status in the synthetic view",
         [](FiltroRelatorioAjustes& f, ApoioConcil&) {
             // optVisualiza1 moves the status test to STATUS_REVISAO, compared as given without
             // RTRIM, so a single blank stays one blank.
             f.optVisualiza1 = true;
             f.dcStatusConciliacao = QStringLiteral("A");
         },
         [](const QString&) { return QStringLiteral(" STATUS_REVISAO = 'A' "); }},
        {"pending revision status",
         [](FiltroRelatorioAjustes& f, ApoioConcil&) {
             f.optVisualiza1 = true;
             f.dcStatusConciliacao = QStringLiteral(" ");
         },
         [](const QString&) { return QStringLiteral(" STATUS_REVISAO = ' ' "); }},
        {"adjustment period, to the end of its last day",
         [](FiltroRelatorioAjustes& f, ApoioConcil&) {
             // The last argument true is what the case name ties to reaching the end of 31/03,
             // even though both bounds are passed at midnight.
             f.chkPeriodo = true;
             f.dtpInicio = QDate(2026, 3, 1);
             f.dtpFinal = QDate(2026, 3, 31);
         },
         [](const QString& cs) {
             return QLatin1Char(' ')
                 + fnSQLEntreDatas(cs, QStringLiteral("Aj_Data_Ajuste"), QDateTime(QDate(2026, 3, 1), QTime()),
                                   QDateTime(QDate(2026, 3, 31), QTime()), true);
         }},
        {"exported by exporter 3",
         [](FiltroRelatorioAjustes& f, ApoioConcil&) {
             // With optStatusExportacao0 false, exporter 3 is tested as bit 8 of the export flag,
             // and a Null flag is read as 0.
             f.chkFiltroExportacao = true;
             f.optStatusExportacao0 = false;
             f.dcExportador = QStringLiteral("3");
         },
         [](const QString& cs) {
             return QLatin1Char(' ')
                 + fnSQLBitTeste(cs, fnSQLNulo(cs, QStringLiteral("Aj_Flag_Exportado"), QStringLiteral("0")), QStringLiteral("8"),
                                 true);
         }},
        {"not exported by exporter 3",
         [](FiltroRelatorioAjustes& f, ApoioConcil&) {
             // optStatusExportacao0 keeps its default here, which the expected false argument
             // shows selects the not-exported side of the same bit test.
             f.chkFiltroExportacao = true;
             f.dcExportador = QStringLiteral("3");
         },
         [](const QString& cs) {
             return QLatin1Char(' ')
                 + fnSQLBitTeste(cs, fnSQLNulo(cs, QStringLiteral("Aj_Flag_Exportado"), QStringLiteral("0")), QStringLiteral("8"),
                                 false);
         }},
        {"never exported",
         [](FiltroRelatorioAjustes& f, ApoioConcil&) { f.chkFiltroExportacao = true; },
         [](const QString&) { return QStringLiteral(" Aj_Flag_Exportado IS Null "); }},
        {"exported by anyone, after the other terms",
         [](FiltroRelatorioAjustes& f, ApoioConcil&) {
             // With no exporter chosen, only the flag's Null test remains, and it comes after the
             // product term.
             f.chkFiltroExportacao = true;
             f.optStatusExportacao0 = false;
             f.dcProduto = QStringLiteral("CD");
         },
         [](const QString&) { return QStringLiteral(" Prod_Codigo = 'CD' AND Not Aj_Flag_Exportado IS Null "); }},
    };
    // Each case is run once per dialect, with a fresh filter and fresh support data, so no case
    // inherits another's settings.
    for (const QString& cs : {kSql, kOra}) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.nome);
            FiltroRelatorioAjustes f;
            // By default the user Raizu has the first flag set, so only the cases that replace the
            // support data see an administrator restriction.
            ApoioConcil a{QStringLiteral("Raizu"), true, true, {}, {}};
            caso.prepara(f, a);
            const QString onde = caso.onde(cs);
            EXPECT_EQ(sqlRelatorioAjustes(f, a, cs), kInicio + (onde.isEmpty() ? QString() : QStringLiteral(" WHERE") + onde) + kOrdem)
                << cs.toStdString();
        }
    }
    // An exporter value that is not a plain number must raise RunTimeError instead of being placed
    // into the statement text.
    FiltroRelatorioAjustes f;
    f.chkFiltroExportacao = true;
    f.dcExportador = QStringLiteral("1 OR 1=1");
    const ApoioConcil raizu{QStringLiteral("Raizu"), true, true, {}, {}};
    EXPECT_THROW(sqlRelatorioAjustes(f, raizu, kSql), RunTimeError);
}

TEST(RelatorioAjustes, FormulasOfTheFiltersSet)
{
    FiltroRelatorioAjustes f;
    // With nothing chosen, only slot 0 (the system name, upper-cased and quoted) and slot 1 (the
    // variant as False or True) are produced.
    EXPECT_EQ(formulasRelatorioAjustes(f, false, QStringLiteral("Zwq - Talvora")),
              (std::vector<std::pair<int, QString>>{{0, "sistema = 'ZWQ - TALVORA'"}, {1, "analitico = False"}}));

    f.dcAdmin = QStringLiteral("01");
    f.dcAdminTexto = QStringLiteral("D'Ávila Cartões");
    f.dcLoja = QStringLiteral("10");
    f.dcLojaTexto = QStringLiteral("Matriz");
    f.dcStatusConciliacao = QStringLiteral("  ");
    f.dcStatusConciliacaoTexto = QStringLiteral("Pendente");
    f.chkPeriodo = true;
    f.dtpInicio = QDate(2026, 3, 1);
    f.dtpFinal = QDate(2026, 3, 31);
    // Each formula keeps its own slot number, so the slots of filters left unset are skipped. The
    // apostrophe in the administrator name is doubled, and the period is written dd/MM/yyyy joined
    // by "ate".
    EXPECT_EQ(formulasRelatorioAjustes(f, true, QStringLiteral("ZWQ - Talvora")),
              (std::vector<std::pair<int, QString>>{{0, "sistema = 'ZWQ - TALVORA'"},
                                                    {1, "analitico = True"},
                                                    {2, "administradora = 'D''Ávila Cartões'"},
                                                    {3, "loja = 'Matriz'"},
                                                    {4, "status = 'Pendente'"},
                                                    {8, "periodo = 'de 01/03/2026 ate 31/03/2026'"}}));

    // A chosen row whose shown name is blank, or a name without a choice, names nothing.
    f.dcAdminTexto = QStringLiteral("  ");
    f.dcLoja.clear();
    f.dcStatusConciliacaoTexto.clear();
    f.chkPeriodo = false;
    // Only slots 0 and 1 remain: the administrator text is blank, the store has a text but no
    // code, and the status has a code but no text.
    EXPECT_EQ(formulasRelatorioAjustes(f, true, QStringLiteral("ZWQ - Talvora")).size(), 2u);
}

// The fixture runs each test once per system alias, printing through the report control of a plain
// query form.
class RelatorioAjustesTest : public AjustesRelFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        AjustesRelFixture::SetUp();
        QDir().mkpath(path("Relatorios"));
        // The one .rpt source is copied under both the _SQL and the _ORA names, so whichever
        // dialect is active finds its own file; a failed copy stops SetUp.
        const QString fonte = qEnvironmentVariable("QUOVEN_SOURCE_DIR") + QStringLiteral("/reports/REL_CR_AJUSTES.rpt");
        for (const char* sufixo : {"_SQL", "_ORA"})
            ASSERT_TRUE(QFile::copy(fonte, path(QStringLiteral("Relatorios/REL_CR_AJUSTES%1.rpt").arg(QLatin1String(sufixo)))));
        // gsSistema and gsUsuario are globals read by the print path, so TearDown clears them
        // before the base teardown runs.
        gsSistema = QLatin1String(GetParam());
        gsUsuario = QStringLiteral("Raizu");
        relatorio()->setOutputFile(path("relatorio.pdf"));
    }

    void TearDown() override
    {
        gsSistema.clear();
        gsUsuario.clear();
        AjustesRelFixture::TearDown();
    }

    ReportControl* relatorio() { return cadastro::controleRelatorio(&m_consulta); }

    // The report printed with the filter, as "Imprimir" of the query prints it; the rows read.
    int imprime(const FiltroRelatorioAjustes& f, bool analitico = true)
    {
        // Removing the old PDF first means a print that fails cannot leave an earlier file behind
        // to be read as its output.
        QFile::remove(path("relatorio.pdf"));
        // The title comes from the variant, and the returned count is the number of records the
        // report control's last run read.
        sbImprimeRelatorioAjustes(&m_consulta, f, analitico, analitico ? ksTituloAjustesAnalitico : ksTituloAjustesSintetico);
        return relatorio()->lastRun().records;
    }

    // The expected report file name depends on this: _ORA when the parameter equals kOracleAlias,
    // _SQL otherwise.
    bool oracle() const { return QLatin1String(GetParam()) == QLatin1String(kOracleAlias); }

private:
    QWidget m_consulta; // the query form whose report control prints
};

// Each filter finds on the database the transactions whose adjustment it names, the open
// status its blank and Null rows on both dialects.
TEST_P(RelatorioAjustesTest, RowsEachFilterFinds)
{
    // The counts come from the fixture's four sales. Pending (2) is one less than open MF (3)
    // because the synthetic view leaves out the sale without an adjustment.
    const struct {
        const char* nome;
        std::function<void(FiltroRelatorioAjustes&)> prepara;
        int linhas;
    } casos[] = {
        {"every sale", [](FiltroRelatorioAjustes&) {}, 4},
        {"the stores under the Matriz", [](FiltroRelatorioAjustes& f) { f.dcLoja = QStringLiteral("10"); }, 2},
        {"open MF: blank, Null, or no adjustment", [](FiltroRelatorioAjustes& f) { f.dcStatusConciliacao = QStringLiteral("  "); }, 3},
        {"reconciled MF", [](FiltroRelatorioAjustes& f) { f.dcStatusConciliacao = QStringLiteral("CO"); }, 1},
        {"analysed",
         [](FiltroRelatorioAjustes& f) {
             f.optVisualiza1 = true;
             f.dcStatusConciliacao = QStringLiteral("A");
         },
         1},
        {"pending: blank or Null MF, a sale without adjustment is not",
         [](FiltroRelatorioAjustes& f) {
             f.optVisualiza1 = true;
             f.dcStatusConciliacao = QStringLiteral(" ");
         },
         2},
        {"adjusted on 01/03 to 08/03, 10:00 on the last day included",
         [](FiltroRelatorioAjustes& f) {
             // A sale adjusted at 10:00 on 08/03 still counts, so the last day is included up to
             // its end rather than cut off at midnight.
             f.chkPeriodo = true;
             f.dtpInicio = QDate(2024, 3, 1);
             f.dtpFinal = QDate(2024, 3, 8);
         },
         1},
        {"exported by exporter 3",
         [](FiltroRelatorioAjustes& f) {
             f.chkFiltroExportacao = true;
             f.optStatusExportacao0 = false;
             f.dcExportador = QStringLiteral("3");
         },
         1},
        {"not exported by exporter 3, a Null flag as 0",
         [](FiltroRelatorioAjustes& f) {
             // Of the four sales, three are counted, since a Null export flag reads as 0 and so
             // fails the bit-8 test.
             f.chkFiltroExportacao = true;
             f.dcExportador = QStringLiteral("3");
         },
         3},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        FiltroRelatorioAjustes f;
        caso.prepara(f);
        EXPECT_EQ(imprime(f), caso.linhas);
    }
}

// Both variants of March's adjustments into a PDF: the analytic one lists each sale with
// its adjustment under its store and administrator, the synthetic one only their totals.
TEST_P(RelatorioAjustesTest, PrintsBothVariants)
{
    FiltroRelatorioAjustes f;
    f.chkPeriodo = true;
    f.dtpInicio = QDate(2024, 3, 1);
    f.dtpFinal = QDate(2024, 3, 31);
    f.dcAdmin = QStringLiteral("01");
    f.dcAdminTexto = QStringLiteral("Cartão Alfa");
    EXPECT_EQ(imprime(f, true), 2);
    // The analytic run is kept so that its SQL can later be compared with the synthetic run's,
    // after lastRun has been replaced.
    const ReportControl::RunInfo analitico = relatorio()->lastRun();
    EXPECT_EQ(analitico.windowTitle, ksTituloAjustesAnalitico);
    EXPECT_TRUE(analitico.reportFile.endsWith(oracle() ? "REL_CR_AJUSTES_ORA.rpt" : "REL_CR_AJUSTES_SQL.rpt"));
    EXPECT_EQ(relatorio()->windowState(), ReportControl::Maximized);
    // The PDF text is squeezed line by line and joined, so these checks match the wording whatever
    // the spacing inside the PDF.
    const QString textoAnalitico = squeezedLines(pdfText(path("relatorio.pdf"))).join(u'\n');
    for (const char* esperado : {"ZWQ - TALVORA", "Analítico", "Administradora: Cartão Alfa",
                                 "Período do ajuste: de 01/03/2024 ate 31/03/2024", "Loja 11 - Filial Norte", "RV4", "RV6",
                                 "-150,00", "Total de transações: 2"})
        EXPECT_TRUE(textoAnalitico.contains(QString::fromUtf8(esperado))) << esperado << "\n" << textoAnalitico.toStdString();
    // RV5 belongs to the other administrator, so the filter on 01 must leave it out.
    EXPECT_FALSE(textoAnalitico.contains(QLatin1String("RV5"))) << "another administrator's";

    EXPECT_EQ(imprime(f, false), 2);
    EXPECT_EQ(relatorio()->lastRun().windowTitle, ksTituloAjustesSintetico);
    // Both variants run the same statement, so what separates their output does not come from the
    // query.
    EXPECT_EQ(relatorio()->lastRun().sql, analitico.sql) << "one text for both variants";
    const QString textoSintetico = squeezedLines(pdfText(path("relatorio.pdf"))).join(u'\n');
    for (const char* esperado : {"Sintético", "Total da loja Filial Norte", "-150,00"})
        EXPECT_TRUE(textoSintetico.contains(QString::fromUtf8(esperado))) << esperado << "\n" << textoSintetico.toStdString();
    EXPECT_FALSE(textoSintetico.contains(QLatin1String("RV4"))) << "no detail lines";
}

// The synthetic variant prints its totals as the analytic one does: each on the line of its
// label, its figure under the column where the analytic variant has it, each the sum of its
// rows on the database, by administrator, by store and in all.
TEST_P(RelatorioAjustesTest, TheSummaryPrintsEachTotalBesideItsLabelAsTheAnalyticDoes)
{
    const FiltroRelatorioAjustes todos;
    imprime(todos, true);
    // The analytic PDF is renamed first because the next print removes relatorio.pdf before
    // writing it.
    QFile::rename(path("relatorio.pdf"), path("analitico.pdf"));
    imprime(todos, false);
    // The expected totals are counted and summed straight from the view, grouped by store and
    // administrator, and then compared with where each figure sits in both PDFs.
    expectTotalsAsTheAnalytic(path("analitico.pdf"), path("relatorio.pdf"),
                              totalsByStoreAndAdministrator(*query(
                                  "SELECT Loj_Numero_Loja, Loj_Nome_Loja, Adm_Nome_Administradora, COUNT(*), TOTAL(Aj_Valor_Ajuste) FROM "
                                  "VW_Concil_Sintetica_DET GROUP BY Loj_Numero_Loja, Adm_Codigo_Admin ORDER BY Loj_Numero_Loja, Adm_Codigo_Admin")));
}

// The report covers the administrators the query shows the user: "ana" those linked to
// her, a user linked to none nothing, in the business base or read from a separate one.
TEST_P(RelatorioAjustesTest, AnOrdinaryUserPrintsOnlyHisAdministrators)
{
    gsUsuario = QStringLiteral("ana");
    // ana is linked to two of the sales. bia, linked to none, reads no rows, and the report prints
    // its empty message instead.
    EXPECT_EQ(imprime({}), 2);
    gsUsuario = QStringLiteral("bia");
    EXPECT_EQ(imprime({}), 0);
    EXPECT_TRUE(pdfText(path("relatorio.pdf")).contains(QLatin1String("Nenhum ajuste encontrado.")));

    // After the access base is split off, the list of administrators is read from it and written
    // into the statement as IN ('01') instead of a subquery.
    separaBaseAcesso();
    gsUsuario = QStringLiteral("ana");
    EXPECT_EQ(imprime({}), 2);
    EXPECT_TRUE(relatorio()->lastRun().sql.contains(QLatin1String("Adm_Codigo_Admin IN ('01')")));
    gsUsuario = QStringLiteral("bia");
    EXPECT_EQ(imprime({}), 0);
}

// A missing report file or a wrong store reaches the caller, whose handler shows the error box.
TEST_P(RelatorioAjustesTest, FailuresReachTheCaller)
{
    FiltroRelatorioAjustes f;
    // A store code that is not a number raises RunTimeError from the print call instead of being
    // reported inside it.
    f.dcLoja = QStringLiteral("dez");
    EXPECT_THROW(imprime(f), RunTimeError) << "a store that is no number";
    // Removing only the active dialect's .rpt file is enough to make the print raise RunTimeError.
    QFile::remove(path(oracle() ? "Relatorios/REL_CR_AJUSTES_ORA.rpt" : "Relatorios/REL_CR_AJUSTES_SQL.rpt"));
    EXPECT_THROW(imprime({}), RunTimeError);
}

// Each test runs once per alias, and the alias is also the value SetUp stores in gsSistema.
INSTANTIATE_TEST_SUITE_P(Dialetos, RelatorioAjustesTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
