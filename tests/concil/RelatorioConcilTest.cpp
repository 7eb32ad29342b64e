// The reconciliation report: its SQL text and formulas from the filters in both dialects,
// and "Imprimir" of the inquiry as the user prints it, both variants, into a PDF.

#include "concil/ConcilFixture.h"
#include "concil/RelatorioConcil.h"
#include "concil/frmConcilCons.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportTestSupport.h"
#include "reports/frmRelatOpts.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/sql/FuncSQL.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <functional>

namespace {

// Connection strings for the two dialects, told apart by provider. The SQL helpers take the same
// string, so only their parts of the expected text change between the two.
const QString kSql = QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=conc");
const QString kOra = QStringLiteral("Provider=MSDAORA.1;Data Source=conc;User ID=u");
// Every expected text is kInicio, then " WHERE" and the case's text when there is one, then
// kOrdem.
const QString kInicio = QStringLiteral("SELECT * FROM VW_Concil_Sintetica_DET");
const QString kOrdem = QStringLiteral(" ORDER BY Loj_Numero_Loja ASC, Adm_Codigo_Admin ASC, CSint_Status_Tef ASC");

// Raizu with both flags set is where every case starts. With nothing else chosen the text has no
// WHERE at all, so this user carries no administrator restriction.
ApoioConcil superUsuario()
{
    return {QStringLiteral("Raizu"), true, true, {}, {}};
}

// One filter case: its name for the trace, the change it makes to the filter and support values,
// and the expected text for a given connection string.
struct Caso {
    const char* nome;
    std::function<void(FiltroConcil&, ApoioConcil&)> prepara;
    std::function<QString(const QString& cs)> onde; // the text after " WHERE", "" for none
};

} // namespace

TEST(RelatorioConcil, TextOfTheFiltersInBothDialects)
{
    const Caso casos[] = {
        {"nothing chosen", [](FiltroConcil&, ApoioConcil&) {}, [](const QString&) { return QString(); }},
        {"an ordinary user sees his administrators, read in the business base",
         [](FiltroConcil&, ApoioConcil& a) { a = {QStringLiteral("O'Neil"), false, true, {}, {}}; },
         [](const QString& cs) {
             // The quote in O'Neil is doubled, both names go through UPPER, and fnSQLNoLock's
             // dialect part follows the table alias.
             return QStringLiteral(" Adm_Codigo_Admin IN (SELECT usu.Adm_Codigo_Admin FROM CNC_Usuario_Admin usu")
                 + fnSQLNoLock(cs) + QStringLiteral(" WHERE UPPER(usu.usu_nome_usuario) = UPPER('O''Neil')) ");
         }},
        {"or listed from the access base",
         [](FiltroConcil&, ApoioConcil& a) { a = {QStringLiteral("ana"), false, false, QStringLiteral("'01','02'"), {}}; },
         [](const QString&) { return QStringLiteral(" Adm_Codigo_Admin IN ('01','02') "); }},
        {"a user linked to none sees nothing",
         [](FiltroConcil&, ApoioConcil& a) { a = {QStringLiteral("ana"), false, false, {}, {}}; },
         [](const QString&) { return QStringLiteral(" Adm_Codigo_Admin IN (NULL) "); }},
        {"a chosen administrator replaces the restriction",
         [](FiltroConcil& f, ApoioConcil& a) {
             // Even for this restricted user, a chosen administrator gives a plain equality
             // instead of the IN restriction.
             a = {QStringLiteral("ana"), false, true, {}, {}};
             f.adm = QStringLiteral("01");
         },
         [](const QString&) { return QStringLiteral(" Adm_Codigo_Admin = '01' "); }},
        {"store hierarchy and product",
         [](FiltroConcil& f, ApoioConcil& a) {
             // The store's hierarchy, not its number, fills the IN list. The text is compared
             // character for character, including the missing space before AND.
             f.loja = QStringLiteral("40000");
             a.hierarquiaLoja = QStringLiteral("40000,40001");
             f.produto = QStringLiteral("CC");
         },
         [](const QString&) { return QStringLiteral(" Loj_Numero_Loja IN (40000,40001)AND Prod_Codigo = 'CC' "); }},
        {"divergence on the due date",
         [](FiltroConcil& f, ApoioConcil&) {
             // Divergence type 2 adds the due-date status test to the reconciliation code.
             f.concMV = QStringLiteral("DV");
             f.tipoDivergencia = 2;
         },
         [](const QString&) {
             return QStringLiteral(" RTRIM(CSint_Conc_Admin_Mov_Vendas) = 'DV' AND CSint_Status_DV_Pag = 'X' ");
         }},
        {"open, reconciled and a code",
         [](FiltroConcil& f, ApoioConcil&) {
             // A blank code also matches NULL, "CO" widens to the codes 'CM' and '00', and "CM" is
             // compared alone.
             f.concMV = QStringLiteral("  ");
             f.concMB = QStringLiteral("CO");
             f.concLT = QStringLiteral("CM");
         },
         [](const QString&) {
             return QStringLiteral(" (RTRIM(CSint_Conc_Admin_Mov_Vendas) = '  ' OR CSint_Conc_Admin_Mov_Vendas IS NULL)AND "
                                   "RTRIM(CSint_Conc_Admin_Mov_Banco) IN ('CM', '00')AND RTRIM(CSint_Conc_Loja_Tef) = 'CM' ");
         }},
        {"the two periods",
         [](FiltroConcil& f, ApoioConcil&) {
             // The transaction period passes true and the accounting period false to
             // fnSQLEntreDatas. The store payment period is ticked but adds nothing to the text.
             f.transacao = {true, QDate(2024, 3, 1), QDate(2024, 3, 31)};
             f.contabil = {true, QDate(2024, 4, 1), QDate(2024, 4, 2)};
             f.pagtoLoja = {true, QDate(2024, 1, 1), QDate(2024, 1, 1)};
         },
         [](const QString& cs) {
             return QLatin1Char(' ')
                 + fnSQLEntreDatas(cs, QStringLiteral("Conc_Data_Transacao"), QDateTime(QDate(2024, 3, 1), QTime()),
                                   QDateTime(QDate(2024, 3, 31), QTime()), true)
                 + QStringLiteral("AND ")
                 + fnSQLEntreDatas(cs, QStringLiteral("CSint_Data_Contabil"), QDateTime(QDate(2024, 4, 1), QTime()),
                                   QDateTime(QDate(2024, 4, 2), QTime()), false);
         }},
        {"typed texts quoted, the card machine compared whole",
         [](FiltroConcil& f, ApoioConcil&) {
             // The NSU and RV match as prefixes with LIKE, so 1'0 becomes '1''0%'. The card
             // machine and the PDV are compared whole.
             f.nsuAdmin = QStringLiteral("1'0");
             f.numeroRV = QStringLiteral("RV");
             f.numMaquineta = QStringLiteral("M1");
             f.numeroPDV = QStringLiteral("3");
         },
         [](const QString&) {
             return QStringLiteral(" Conc_NSU_Admin LIKE '1''0%' AND CDet_Numero_RV LIKE 'RV%' AND CDet_Maquineta = 'M1' AND "
                                   "CSint_PDV = '3' ");
         }},
        {"numbers from their values, the plan before the origins",
         [](FiltroConcil& f, ApoioConcil&) {
             // The parcel count and the values go in unquoted, with "10.50" written as 10.5 from
             // its value. The plan type comes before the administrator origin, which is written as
             // '*'.
             f.parcelas = QStringLiteral("3");
             f.valores = true;
             f.valorMin = QStringLiteral("10.50");
             f.valorMax = QStringLiteral("20");
             f.tipoPlano = QStringLiteral("03");
             f.orAdmin = true;
         },
         [](const QString&) {
             return QStringLiteral(" CSint_Numero_Parcelas = 3AND Valor_Valido BETWEEN 10.5 AND 20AND CSint_Tipo_Plano = "
                                   "'03'AND Origem_Admin = '*' ");
         }},
        {"exported by exporter 3",
         [](FiltroConcil& f, ApoioConcil&) {
             // Exporter 3 is tested against the mask 8, with a missing flag read as 0 through
             // fnSQLNulo.
             f.filtroExportacao = true;
             f.exportados = true;
             f.exportador = QStringLiteral("3");
         },
         [](const QString& cs) {
             return QLatin1Char(' ')
                 + fnSQLBitTeste(cs, fnSQLNulo(cs, QStringLiteral("CSint_Flag_Exportado"), QStringLiteral("0")),
                                 QStringLiteral("8"), true);
         }},
        {"never exported",
         [](FiltroConcil& f, ApoioConcil&) { f.filtroExportacao = true; },
         [](const QString&) { return QStringLiteral(" CSint_Flag_Exportado IS Null "); }},
    };
    // Every case runs in both dialects, each on a fresh filter and fresh support values, so no
    // case leaks into the next.
    for (const QString& cs : {kSql, kOra}) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.nome);
            FiltroConcil f;
            ApoioConcil a = superUsuario();
            caso.prepara(f, a);
            const QString onde = caso.onde(cs);
            EXPECT_EQ(sqlRelatorioConcil(f, a, cs), kInicio + (onde.isEmpty() ? QString() : QStringLiteral(" WHERE") + onde) + kOrdem)
                << cs.toStdString();
        }
    }
}

TEST(RelatorioConcil, FormulasOfTheFiltersSet)
{
    FiltroConcil f;
    // The names the formulas print are given apart from the filter's codes: "Matriz" is printed
    // for store 10 and "Aprovada" for status C.
    const NomesRelatorioConcil nomes{QStringLiteral("D'Ávila Cartões"), QStringLiteral("Matriz"), QStringLiteral("Aprovada")};
    // With nothing set, only the upper-cased system and the variant flag come out, at indexes 0
    // and 1.
    EXPECT_EQ(formulasRelatorioConcil(f, nomes, false, QStringLiteral("Zwq - Talvora")),
              (std::vector<std::pair<int, QString>>{{0, "sistema = 'ZWQ - TALVORA'"}, {1, "analitico = False"}}));

    f.adm = QStringLiteral("01");
    f.loja = QStringLiteral("10");
    f.status = QStringLiteral("C");
    f.nsuAdmin = QStringLiteral("10");
    f.nsuTef = QStringLiteral("  ");
    f.infoTrans = QStringLiteral("4000");
    f.transacao = {true, QDate(2024, 3, 1), QDate(2024, 3, 31)};
    f.contabil = {true, QDate(2024, 3, 1), QDate(2024, 3, 31)};
    f.valores = true;
    f.valorMin = QStringLiteral("1234.5");
    f.valorMax = QStringLiteral("20000");
    // Each formula keeps its fixed index. The quote in D'Ávila is doubled, and the blank TEF NSU
    // leaves index 6 out. The two equal periods give a single periodo, and 1234.5 is shown as
    // 1.234,50.
    EXPECT_EQ(formulasRelatorioConcil(f, nomes, true, QStringLiteral("ZWQ - Talvora")),
              (std::vector<std::pair<int, QString>>{{0, "sistema = 'ZWQ - TALVORA'"},
                                                    {1, "analitico = True"},
                                                    {2, "administradora = 'D''Ávila Cartões'"},
                                                    {3, "loja = 'Matriz'"},
                                                    {4, "status = 'Aprovada'"},
                                                    {5, "nsuADM = '10'"},
                                                    {7, "infoTrans = '4000'"},
                                                    {8, "periodo = 'de 01/03/2024 ate 31/03/2024'"},
                                                    {9, "valor = 'de 1.234,50 ate 20.000,00'"}}));
}

// Runs the inquiry's Imprimir with the report engine writing a PDF, once per dialect.
class RelatorioTest : public ConcilFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ConcilFixture::SetUp();
        // Copies the report file, under both dialect names, from the source tree named by
        // QUOVEN_SOURCE_DIR into Relatorios beside the test.
        QDir().mkpath(path("Relatorios"));
        const QString fonte = qEnvironmentVariable("QUOVEN_SOURCE_DIR") + QStringLiteral("/reports/REL_CR_CONCILIACAO.rpt");
        for (const char* sufixo : {"_SQL", "_ORA"})
            ASSERT_TRUE(QFile::copy(fonte, path(QStringLiteral("Relatorios/REL_CR_CONCILIACAO%1.rpt").arg(QLatin1String(sufixo)))));
    }

    // Opens the inquiry for the login with every period unticked, its report into a PDF.
    frmConcilCons* abre(const QString& login)
    {
        entra(login, GetParam());
        frmConcilCons* consulta = abreConsulta();
        if (consulta) {
            semPeriodos(consulta);
            cadastro::controleRelatorio(consulta)->setOutputFile(path("relatorio.pdf"));
        }
        return consulta;
    }

    // "Imprimir", choosing the line of the chooser (-1: Cancela) as the user does.
    void imprime(frmConcilCons* consulta, int linha, int selecionadaAntes = -1)
    {
        // Checks the chooser's selection on opening against selecionadaAntes before choosing a
        // row. The handler takes the next modal to be the report chooser.
        script.onModal([=](QDialog& d) {
            auto& opcoes = static_cast<frmRelatOpts&>(d);
            const QList<QListWidgetItem*> selecionadas = opcoes.lstRelat->selectedItems();
            EXPECT_EQ(selecionadas.isEmpty() ? -1 : opcoes.lstRelat->row(selecionadas.first()), selecionadaAntes);
            if (linha < 0) {
                QTest::mouseClick(opcoes.findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
                return;
            }
            opcoes.lstRelat->setCurrentRow(linha);
            QTest::mouseClick(opcoes.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        clica(consulta, "cmdImprime");
    }

    static ReportControl* controle(frmConcilCons* consulta) { return cadastro::controleRelatorio(consulta); }
};

TEST_P(RelatorioTest, PrintsBothVariantsOfWhatTheUserMaySee)
{
    frmConcilCons* consulta = abre(QStringLiteral("Raizu"));
    ASSERT_TRUE(consulta);
    // Row 0 of the chooser prints the analytic variant and row 1 the synthetic one.
    imprime(consulta, 0);
    EXPECT_TRUE(script.boxes().empty()) << script.lastBox().text.toStdString();
    const ReportControl::RunInfo analitico = controle(consulta)->lastRun();
    EXPECT_EQ(analitico.windowTitle, ksTituloAnalitico);
    // Raizu's print covers the three rows the inquiry holds.
    EXPECT_EQ(analitico.records, 3);
    // The report file is picked by dialect: _SQL when the parameter is kSqlServerAlias, _ORA for
    // the other alias.
    EXPECT_TRUE(analitico.reportFile.endsWith(QLatin1String(GetParam()) == QLatin1String(kSqlServerAlias) ? "REL_CR_CONCILIACAO_SQL.rpt"
                                                                                           : "REL_CR_CONCILIACAO_ORA.rpt"));
    EXPECT_EQ(controle(consulta)->formulas(1), "analitico = True");
    EXPECT_EQ(controle(consulta)->windowState(), ReportControl::Maximized);
    EXPECT_TRUE(QFile::exists(path("relatorio.pdf")));
    const int paginasAnalitico = analitico.pages;

    // The PDF is removed before each run, so its presence afterwards proves that run wrote it.
    QFile::remove(path("relatorio.pdf"));
    imprime(consulta, 1);
    EXPECT_EQ(controle(consulta)->lastRun().windowTitle, ksTituloSintetico);
    EXPECT_EQ(controle(consulta)->formulas(1), "analitico = False");
    EXPECT_EQ(controle(consulta)->lastRun().sql, analitico.sql) << "one text for both variants";
    EXPECT_TRUE(QFile::exists(path("relatorio.pdf")));
    // The synthetic variant prints from the same SQL and takes no more pages than the analytic
    // one.
    EXPECT_LE(controle(consulta)->lastRun().pages, paginasAnalitico);

    // Cancelled: nothing printed.
    QFile::remove(path("relatorio.pdf"));
    // Cancelling the chooser runs nothing, so there is no PDF and no box.
    imprime(consulta, -1);
    EXPECT_FALSE(QFile::exists(path("relatorio.pdf")));
    EXPECT_TRUE(script.boxes().empty());
}

// The synthetic variant prints its totals as the analytic one does: each on the line of its
// label, its figure under the column where the analytic variant has it, each the sum of its
// rows on the database, by administrator, by store and in all.
TEST_P(RelatorioTest, TheSummaryPrintsEachTotalBesideItsLabelAsTheAnalyticDoes)
{
    frmConcilCons* consulta = abre(QStringLiteral("Raizu"));
    ASSERT_TRUE(consulta);
    imprime(consulta, 0);
    // The analytic PDF is kept under another name, since the synthetic run writes to the same
    // output file.
    QFile::rename(path("relatorio.pdf"), path("analitico.pdf"));
    imprime(consulta, 1);
    EXPECT_TRUE(script.boxes().empty()) << script.lastBox().text.toStdString();
    // The expected totals are read straight from the view, grouped by store and administrator in
    // the same order as the report.
    expectTotalsAsTheAnalytic(path("analitico.pdf"), path("relatorio.pdf"),
                              totalsByStoreAndAdministrator(*query(
                                  "SELECT Loj_Numero_Loja, Loj_Nome_Loja, Adm_Nome_Administradora, COUNT(*), TOTAL(Valor_Valido) FROM "
                                  "VW_Concil_Sintetica_DET GROUP BY Loj_Numero_Loja, Adm_Codigo_Admin ORDER BY Loj_Numero_Loja, Adm_Codigo_Admin")));
}

// A user is never printed what the inquiry hides from him: "ana" sees administrator 01 only.
TEST_P(RelatorioTest, AnOrdinaryUserPrintsOnlyHisAdministrators)
{
    // ana's rights leave her two records where Raizu printed three.
    criaUsuario(QStringLiteral("ana"), {4000, 4300}, GetParam());
    frmConcilCons* consulta = abre(QStringLiteral("ana"));
    ASSERT_TRUE(consulta);
    imprime(consulta, 0);
    EXPECT_TRUE(script.boxes().empty()) << script.lastBox().text.toStdString();
    EXPECT_EQ(controle(consulta)->lastRun().records, 2);
}

// The value check ends the print with its message; a failure of the engine shows the error
// box and leaves the chooser loaded with its choice for the next print.
TEST_P(RelatorioTest, ValueCheckAndFailures)
{
    frmConcilCons* consulta = abre(QStringLiteral("Raizu"));
    ASSERT_TRUE(consulta);
    // A minimum of 20 against a maximum of 10 fails the check. The empty reportFile shows the
    // engine never started.
    campo<QCheckBox>(consulta, "chkValores")->setChecked(true);
    campo<QLineEdit>(consulta, "txtValorMin")->setText(QStringLiteral("20"));
    campo<QLineEdit>(consulta, "txtValorMax")->setText(QStringLiteral("10"));
    script.answer(ui::Answer::Ok);
    imprime(consulta, 0);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.lastBox().text, "O Valor mínimo e maior que o valor máximo.");
    EXPECT_TRUE(controle(consulta)->lastRun().reportFile.isEmpty()) << "the engine was not run";
    // Unticked again so the next print passes the value check.
    campo<QCheckBox>(consulta, "chkValores")->setChecked(false);

    // Removing this dialect's copied report file makes the engine fail on the next print.
    QFile::remove(path(QLatin1String(GetParam()) == QLatin1String(kSqlServerAlias) ? "Relatorios/REL_CR_CONCILIACAO_SQL.rpt"
                                                                      : "Relatorios/REL_CR_CONCILIACAO_ORA.rpt"));
    script.clearBoxes();
    script.answer(ui::Answer::Ok);
    // The chooser opens with no row selected before this print.
    imprime(consulta, 1, -1);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_TRUE(script.lastBox().text.startsWith("Ocorreu o seguinte erro ao visualizar relatório. Consulta cancelada."));
    // The next opening finds row 1 selected and is cancelled.
    imprime(consulta, -1, 1);
}

// Each print test runs once per database alias.
INSTANTIATE_TEST_SUITE_P(Dialetos, RelatorioTest,
                         ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
