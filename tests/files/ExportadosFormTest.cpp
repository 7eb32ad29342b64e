// The exported-files inquiry and the exported-file detail, as the user drives them from the
// main window's menu, in both dialects.

#include "dbengine/FailureHook.h"
#include "files/ExportadosFixture.h"
#include "files/frmArqExportados.h"
#include "files/frmArqExportados_Det.h"
#include "platform/report/ReportControl.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoArquivos.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/BotaoAcessivel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

namespace {

// Reads column c of every row through the grid's own text, so the strings are what the user sees
// after formatting and sorting; an empty model gives an empty list, which compares equal to an
// empty expectation.
QStringList coluna(GradeDados* grade, int c)
{
    QStringList textos;
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        textos << grade->texto(r, c);
    return textos;
}

} // namespace

// Each test here runs once per alias listed at the instantiation below; GetParam() is that alias,
// and the printing test also uses it to pick the report file's suffix.
class ExportadosFormTest : public ExportadosFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        // The login as Raizu on the dialect under test comes only after the fixture's own SetUp
        // has run.
        ExportadosFixture::SetUp();
        entra(QStringLiteral("Raizu"), GetParam());
    }

    frmArqExportados* abre()
    {
        // Menu code 4100 opens the inquiry; if the main window refuses the choice the caller gets
        // null, and each test ASSERTs on it before touching the form.
        if (!principal->escolhe(4100))
            return nullptr;
        return principal->formAtivo<frmArqExportados>();
    }

    // The search for the days given, after the exporter chosen ("" for every one).
    static void busca(frmArqExportados* f, const QString& exportador, bool intervalo, QDate de = {}, QDate ate = {})
    {
        // An empty exporter text selects every exporter, as the first test does with {} to list
        // all three files.
        escolhe(f, "dcExp", exportador);
        campo<QCheckBox>(f, "chkIntervalo")->setChecked(intervalo);
        // With the interval off the pickers are left untouched and keep whatever dates they held;
        // the search at the start of the first test still lists files from 01/03 to 15/03 while
        // dtpInicial holds 15/03.
        if (intervalo) {
            campo<QDateEdit>(f, "dtpInicial")->setDate(de);
            campo<QDateEdit>(f, "dtpFinal")->setDate(ate);
        }
        clica(f, "cmdLocalizar");
    }

    // The texts of the detail's boxes.
    static QStringList caixas(frmArqExportados_Det& d, std::initializer_list<const char*> nomes)
    {
        QStringList textos;
        // Reads the boxes in the order the names are given, so the expected list must follow the
        // same order.
        for (const char* nome : nomes)
            textos << d.caixa(QLatin1String(nome))->text();
        return textos;
    }
};

// Every test in each suite runs against both dialects, the SQL Server alias and the Oracle one.
INSTANTIATE_TEST_SUITE_P(Dialetos, ExportadosFormTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));

TEST_P(ExportadosFormTest, SearchesSortsAndOpensTheDetail)
{
    frmArqExportados* f = abre();
    ASSERT_TRUE(f);
    // Opening the inquiry counts one open form; FailedLoadKeepsTheWindowCountBalanced checks that
    // the count goes back to zero on close.
    EXPECT_EQ(giFormsAbertos, 1);
    // On a fresh form the interval is on, the start date is the clock's day (15/03/2024 from
    // kAgora), and Selecionar stays off until a search fills the grid.
    EXPECT_TRUE(campo<QCheckBox>(f, "chkIntervalo")->isChecked());
    EXPECT_EQ(campo<QDateEdit>(f, "dtpInicial")->date(), kAgora.date());
    EXPECT_FALSE(campo<QWidget>(f, "cmdSelecionar")->isEnabled());
    auto* grade = campo<GradeDados>(f, "dgCons");

    busca(f, {}, false);
    // The text after << is built only when the expectation fails, so front() is read only when at
    // least one box exists.
    EXPECT_TRUE(ui.boxes().empty()) << ui.boxTexts().front().toStdString();
    EXPECT_EQ(grade->model()->rowCount(), 3);
    // Clicking header 3 sorts ascending by export time: ERP 1 on 01/03 10:00, CONTAB 7 on 14/03 at
    // 23:59:59, and CONTAB 8 on 15/03, which at midnight shows only the date.
    grade->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(coluna(grade, 3), (QStringList{"01/03/2024 10:00:00", "14/03/2024 23:59:59", "15/03/2024"}));
    // Column 1 has text only for CONTAB 7, in unpadded day/month/year form, and is blank for the
    // other two files.
    EXPECT_EQ(coluna(grade, 1), (QStringList{"", "1/3/2024", ""}));
    EXPECT_EQ(grade->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Número Registros"));

    // The second row, CONTAB 7, opens in the detail with its three tabs.
    grade->setCurrentIndex(grade->model()->index(1, 0));
    // The handler is queued before cmdSelecionar is clicked and runs while the detail is shown
    // modally.
    ui.onModal([&](QDialog& d) {
        auto& det = dynamic_cast<frmArqExportados_Det&>(d);
        EXPECT_EQ(gsAExpInterface, QString()) << "the hand-over is cleared once read";
        EXPECT_EQ(glAExpSequencial, 0);
        EXPECT_EQ(caixas(det, {"txtInterface", "txtSequencial", "txtNomeArquivo", "txtDataEntrada", "txtDataLancamento",
                               "txtUsuario", "txtStatus", "txtDataInic", "txtDataFim"}),
                  (QStringList{"CONTAB", "7", "CONT7.TXT", "14/03/2024 23:59:59", "15/03/2024", "bia", "OK", "01/03/2024",
                               "10/03/2024"}));
        // Each difference is sent minus accepted: records 10 - 8 = 2, values 1.234,56 - 1.000,00 =
        // 234,56; the Null accepted document count leaves its box blank, and the difference counts
        // it as zero, giving 5 - 0 = 5.
        EXPECT_EQ(caixas(det, {"txtRegistrosProc", "txtRegistrosAc", "txtNumRegistrosDif", "txtTotalDocProc", "txtTotalDocAc",
                               "txtTotalDocumentosDif", "txtValorTotalProc", "txtValorTotalAc", "txtValorTotalDif"}),
                  (QStringList{"10", "8", "2", "5", "", "5", "R$ 1.234,56", "R$ 1.000,00", "R$ 234,56"}));
        EXPECT_EQ(det.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex(), 0);
        GradeDados* transacoes = det.transacoes();
        // Sale 1 was carried whole, so its parcel column reads 0 and its value is the full 100,00;
        // sale 2 appears once, as parcel 2 of 50,00, and not as its three-parcel total.
        ASSERT_EQ(transacoes->model()->rowCount(), 2);
        EXPECT_EQ(coluna(transacoes, 0), (QStringList{"1001", "1002"}));
        EXPECT_EQ(coluna(transacoes, 2), (QStringList{"Filial Norte", "Matriz"}));
        EXPECT_EQ(coluna(transacoes, 3), (QStringList{"05/03/2024", "06/03/2024"}));
        EXPECT_EQ(coluna(transacoes, 4), (QStringList{"0", "2"}));
        EXPECT_EQ(coluna(transacoes, 5), (QStringList{"R$ 100,00", "R$ 50,00"}));
        GradeDados* ajustes = det.ajustes();
        ASSERT_EQ(ajustes->model()->rowCount(), 1);
        EXPECT_EQ(ajustes->texto(0, 0), QStringLiteral("RV1"));
        EXPECT_EQ(ajustes->texto(0, 4), QStringLiteral("AJ1"));
        // The adjustment's value keeps its sign and has no R$ prefix, unlike the transaction
        // values.
        EXPECT_EQ(ajustes->texto(0, 5), QStringLiteral("-90,00"));
    });
    clica(f, "cmdSelecionar");
    // No queued answer is left unused and no message box was raised; the hand-over globals are
    // still empty after the detail closes.
    EXPECT_EQ(ui.pendingAnswers(), 0);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(gsAExpInterface, QString());
    EXPECT_EQ(glAExpSequencial, 0);
}

TEST_P(ExportadosFormTest, DifferencesWithNullsAndMoreAcceptedThanSent)
{
    gsAExpInterface = QStringLiteral("CONTAB");
    glAExpSequencial = 8;
    // Opens the detail straight from the hand-over globals for CONTAB 8, without the inquiry, and
    // owns it through unique_ptr.
    std::unique_ptr<frmArqExportados_Det> det(frmArqExportados_Det::abre());
    ASSERT_TRUE(det);
    // Differences may go negative: records 3 - 5 = -2, documents 2 - 4 = -2. A Null accepted value
    // leaves its box blank and the value difference reads R$ 0,00. The missing user, status and
    // movement start leave their boxes blank.
    EXPECT_EQ(caixas(*det, {"txtRegistrosProc", "txtRegistrosAc", "txtNumRegistrosDif", "txtTotalDocumentosDif",
                            "txtValorTotalProc", "txtValorTotalAc", "txtValorTotalDif", "txtUsuario", "txtStatus",
                            "txtDataInic"}),
              (QStringList{"3", "5", "-2", "-2", "R$ 10,00", "", "R$ 0,00", "", "", ""}));
    // CONTAB 8 carried nothing, so both grids load with no rows.
    EXPECT_EQ(det->transacoes()->model()->rowCount(), 0);
    EXPECT_EQ(det->ajustes()->model()->rowCount(), 0);
}

TEST_P(ExportadosFormTest, IntervalEdgesAndEmptyResult)
{
    frmArqExportados* f = abre();
    ASSERT_TRUE(f);
    auto* grade = campo<GradeDados>(f, "dgCons");
    // A one-day interval covers all of 14/03 through 23:59:59 and stops before CONTAB 8 at 15/03
    // 00:00:00.
    busca(f, {}, true, QDate(2024, 3, 14), QDate(2024, 3, 14));
    EXPECT_EQ(coluna(grade, 3), QStringList{"14/03/2024 23:59:59"});
    EXPECT_TRUE(campo<QWidget>(f, "cmdSelecionar")->isEnabled());

    // The answer is queued before the search that raises the box. A start date after the end date
    // finds nothing here for ERP, whose only file is on 01/03.
    ui.answer(ui::Answer::Ok);
    busca(f, QStringLiteral("ERP"), true, QDate(2024, 3, 15), QDate(2024, 3, 14));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Nenhum Registro foi encontrado!"));
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Information);
    // An empty result turns Selecionar off again.
    EXPECT_FALSE(campo<QWidget>(f, "cmdSelecionar")->isEnabled());
    // A double click on the empty list has no current row.
    ui.answer(ui::Answer::Ok);
    emit grade->doubleClicked(QModelIndex());
    // Once a search has found nothing, a double click without a row raises this message; before
    // any search and after Limpar it stays silent.
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não há nenhum registro selecionado!"));
}

// "&Limpar" resets the filters, keeps the dates, and leaves nothing to open.
TEST_P(ExportadosFormTest, ClearingLeavesNothingToOpen)
{
    frmArqExportados* f = abre();
    ASSERT_TRUE(f);
    auto* grade = campo<GradeDados>(f, "dgCons");
    // Before any search a double click does nothing.
    emit grade->doubleClicked(QModelIndex());
    EXPECT_TRUE(ui.boxes().empty());

    // Both CONTAB files fall between 1 and 20 March.
    busca(f, QStringLiteral("CONTAB"), true, QDate(2024, 3, 1), QDate(2024, 3, 20));
    ASSERT_EQ(grade->model()->rowCount(), 2);
    // Unchecking the interval at once disables the pickers and the label between them, with no
    // search needed.
    campo<QCheckBox>(f, "chkIntervalo")->setChecked(false);
    EXPECT_FALSE(campo<QWidget>(f, "dtpInicial")->isEnabled());
    EXPECT_FALSE(campo<QWidget>(f, "lblAte")->isEnabled());
    // Limpar turns the interval back on and re-enables the pickers, keeps the dates the user set,
    // sets the exporter choice to index -1 and empties the grid.
    clica(f, "cmdLimpar");
    EXPECT_TRUE(campo<QCheckBox>(f, "chkIntervalo")->isChecked());
    EXPECT_TRUE(campo<QWidget>(f, "dtpInicial")->isEnabled());
    EXPECT_EQ(campo<QDateEdit>(f, "dtpInicial")->date(), QDate(2024, 3, 1));
    EXPECT_EQ(campo<QDateEdit>(f, "dtpFinal")->date(), QDate(2024, 3, 20));
    EXPECT_EQ(campo<ComboDados>(f, "dcExp")->currentIndex(), -1);
    EXPECT_EQ(grade->model()->rowCount(), 0);
    EXPECT_FALSE(campo<QWidget>(f, "cmdSelecionar")->isEnabled());
    emit grade->doubleClicked(QModelIndex());
    EXPECT_TRUE(ui.boxes().empty()) << "no modal was scripted: nothing may open";
}

// A key that finds no file: the detail is not shown, no message, the hand-over cleared.
TEST_P(ExportadosFormTest, UnknownKeyShowsNothing)
{
    gsAExpInterface = QStringLiteral("CONTAB");
    glAExpSequencial = 99;
    // Opens the detail by form name with a key that is not in the table: no box appears, and the
    // globals are reset even though no detail was shown.
    sbMostraForm(QStringLiteral("frmArqExportados_Det"));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(gsAExpInterface, QString());
    EXPECT_EQ(glAExpSequencial, 0);
}

// The transaction detail's list of exports opens the same detail; a read that fails
// reaches the transaction detail's error box, and the hand-over is cleared all the same.
TEST_P(ExportadosFormTest, OpenedFromTheTransactionDetail)
{
    // Flags sale 1 as exported and points the selection globals at it (NSU 1001, administrator 01,
    // 05/03/2024 10:00), so that frmConcil_Det opens on that sale with its list of exports.
    exec(QStringLiteral("UPDATE CNC_CONCIL_TRANSACAO SET CSint_Flag_Exportado = 1 WHERE Conc_Id = 1"));
    gsNSUAdm = QStringLiteral("1001");
    gsCodAdm = QStringLiteral("01");
    gdDataSelecao = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
    bool mostrado = false;
    bool transacaoAberta = false;
    ui.onModal([&](QDialog& d) {
        transacaoAberta = true;
        GradeDados* saida = d.findChild<GradeDados*>(QStringLiteral("dgSaida"));
        ASSERT_TRUE(saida);
        ASSERT_EQ(saida->model()->rowCount(), 1);
        saida->setCurrentIndex(saida->model()->index(0, 0));
        // The inner handler is registered inside the outer one, just before the double click, so
        // it catches the file detail opened from within the transaction detail.
        ui.onModal([&](QDialog& arquivo) {
            mostrado = true;
            EXPECT_EQ(static_cast<frmArqExportados_Det&>(arquivo).caixa(QStringLiteral("txtNomeArquivo"))->text(),
                      QStringLiteral("CONT7.TXT"));
        });
        emit saida->doubleClicked(saida->model()->index(0, 0));
        EXPECT_TRUE(mostrado);

        // falhas bounds the hook, and failNext arms a failure for the next call of
        // CNC_CONS_AJUSTES_EXP, which the second opening of the file detail reaches.
        dbengine::FailureHook::Scope falhas;
        dbengine::FailureHook::failNext(QStringLiteral("CNC_CONS_AJUSTES_EXP"));
        ui.answer(ui::Answer::Ok);
        emit saida->doubleClicked(saida->model()->index(0, 0));
        ASSERT_EQ(ui.boxes().size(), 1u);
        // The box opens with the generic error text and names the procedure that failed.
        EXPECT_TRUE(ui.lastBox().text.startsWith(QStringLiteral("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.")));
        EXPECT_TRUE(ui.lastBox().text.contains(QStringLiteral("CNC_CONS_AJUSTES_EXP")));
        EXPECT_EQ(gsAExpInterface, QString());
        EXPECT_EQ(glAExpSequencial, 0);
    });
    sbMostraForm(QStringLiteral("frmConcil_Det"));
    EXPECT_TRUE(transacaoAberta);
}

// The list that fails to load still leaves the count of open windows as it found it.
TEST_P(ExportadosFormTest, FailedLoadKeepsTheWindowCountBalanced)
{
    dbengine::FailureHook::Scope falhas;
    // The failure is armed before the form opens, so the inquiry's first load fails; the form
    // still opens and shows the Erro box, and the test closes it through its sub-window.
    dbengine::FailureHook::failNext(QStringLiteral("CNC_CONS_ARQS"));
    ui.answer(ui::Answer::Ok);
    frmArqExportados* f = abre();
    ASSERT_TRUE(f);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.lastBox().title, QStringLiteral("Erro"));
    EXPECT_EQ(giFormsAbertos, 1);
    f->parentWidget()->close();
    // Runs the pending events so that the close has taken effect before the count is read.
    JanelaPrincipal::processa();
    EXPECT_EQ(giFormsAbertos, 0);
}

// "Imprimir" prints the report of the filters into the PDF the control names.
TEST_P(ExportadosFormTest, PrintsTheReportOfTheFilters)
{
    // The report is looked up under a dialect suffix, _ORA or _SQL, so the source report is copied
    // under the name that matches the alias in use.
    const bool oracle = QLatin1String(GetParam()) == QLatin1String(kOracleAlias);
    QDir().mkpath(path("Relatorios"));
    const QString fonte = qEnvironmentVariable("QUOVEN_SOURCE_DIR") + QStringLiteral("/reports/REL_CR_ARQUIVOS_EXPORTADOS.rpt");
    ASSERT_TRUE(QFile::copy(fonte, path(QStringLiteral("Relatorios/REL_CR_ARQUIVOS_EXPORTADOS%1.rpt")
                                             .arg(oracle ? QLatin1String("_ORA") : QLatin1String("_SQL")))));
    frmArqExportados* f = abre();
    ASSERT_TRUE(f);
    ReportControl* relatorio = cadastro::controleRelatorio(f);
    // Sends the report to a file under the test's path; lastRun and the formulas are then read
    // from the control.
    relatorio->setOutputFile(path("exportados.pdf"));
    escolhe(f, "dcExp", QStringLiteral("CONTAB"));
    // The interval is still on from the form's defaults, so 14 to 14 March applies and only CONTAB
    // 7 matches.
    campo<QDateEdit>(f, "dtpInicial")->setDate(QDate(2024, 3, 14));
    campo<QDateEdit>(f, "dtpFinal")->setDate(QDate(2024, 3, 14));
    clica(f, "cmdImprime");
    EXPECT_TRUE(ui.boxes().empty()) << ui.boxTexts().front().toStdString();
    EXPECT_EQ(relatorio->lastRun().records, 1) << "CONTAB 7 only: CONT8 was exported the day after";
    EXPECT_EQ(relatorio->formulas(1), QStringLiteral("exportacao = 'CONTAB'"));
    EXPECT_EQ(relatorio->formulas(2), QStringLiteral("periodo = 'de 14/03/2024 ate 14/03/2024'"));
    EXPECT_EQ(relatorio->lastRun().windowTitle, QStringLiteral("Relatório Analítico de Arquivos Exportados (Visualização)"));

    // With no exporter and no interval every file prints, and the selection formula is present but
    // empty, not absent.
    escolhe(f, "dcExp", {});
    campo<QCheckBox>(f, "chkIntervalo")->setChecked(false);
    clica(f, "cmdImprime");
    EXPECT_EQ(relatorio->lastRun().records, 3);
    EXPECT_EQ(relatorio->selectionFormula(), std::optional<QString>(QString()));
}

// The inquiry closed (a screen reader presses its Sair) while a file's detail is open: the
// detail goes with it.
TEST_P(ExportadosFormTest, ClosingTheInquiryClosesTheDetail)
{
    frmArqExportados* f = abre();
    ASSERT_TRUE(f);
    busca(f, {}, false);
    auto* grade = campo<GradeDados>(f, "dgCons");
    grade->setCurrentIndex(grade->model()->index(0, 0));
    const QPointer<QWidget> consulta(f);
    bool fechou = false;
    // The handler closes the inquiry while its own detail is still open; fnSairFechaAbertos is
    // given the detail and must report true.
    ui.onModal([&](QDialog& detalhe) { fechou = fnSairFechaAbertos(*f, {&detalhe}); });
    clica(f, "cmdSelecionar");
    EXPECT_TRUE(fechou);
    JanelaPrincipal::processa();
    // The QPointer goes null once the inquiry has been destroyed, which is only checked after the
    // pending events have run.
    EXPECT_FALSE(consulta);
    EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();
}
