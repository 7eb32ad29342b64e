/*
 * Drives the adjustments inquiry form through its visible controls, once for each of two dialect
 * aliases. It checks the form's load, the switch between the analytic and synthetic views, the
 * search filters, the list and detail dialogs it opens, export, reconciliation, printing and
 * closing. Each test starts logged in as Raizu, with the inquiry open and its period boxes
 * cleared. A modal dialog the form opens is handled by a callback given to ui.onModal before the
 * click that opens it, and message boxes are answered in advance with ui.answer. After a box is
 * shown, ui.lastBox tells what it displayed. Results are read back from grids, labels, globals and
 * the database.
 */
#include "adjustments/AjustesFixture.h"
#include "adjustments/frmAjustes.h"
#include "adjustments/frmAjustesCons.h"
#include "adjustments/frmAjustes_Det.h"
#include "manual/FormConcilSimples.h"
#include "reports/frmRelatOpts.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/LoginState.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/BotaoAcessivel.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Collects the display text of column c for every row of the grid's model, from top to bottom, so
// a test can compare a whole column against one expected list; an empty grid gives an empty list.
QStringList textos(const GradeDados* grade, int c)
{
    QStringList textos;
    for (int i = 0; i < grade->model()->rowCount(); ++i)
        textos << grade->texto(i, c);
    return textos;
}

// Finds a status label by its object name. When the label is absent, the returned text makes the
// failing comparison name the missing panel instead of dereferencing a null pointer.
QString painel(QWidget* lista, const char* nome)
{
    auto* l = lista->findChild<QLabel*>(QLatin1String(nome));
    return l ? l->text() : QStringLiteral("(no panel)");
}

} // namespace

// Parameterized by a dialect alias, which SetUp hands to entra and which tests pass on when they
// create or log in another user.
class frmAjustesConsTest : public AjustesFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        AjustesFixture::SetUp();
        entra(QStringLiteral("Raizu"), GetParam());
        form = abreConsulta();
        // ASSERT_TRUE inside SetUp stops a test before its body when the menu did not open the
        // inquiry, so no test body runs against a null form.
        ASSERT_TRUE(form);
        // The period checkboxes are cleared so searches are not narrowed by date ranges, and every
        // seeded adjustment can be reached unless a test sets a period again.
        semPeriodos(form);
    }

    // "Localizar" with the list driven by the driver while it is open.
    void localiza(std::function<void(frmAjustes&)> driver)
    {
        // The handler is queued before the click because the list is shown modally. The driver
        // runs while the list is open, so everything it reads or clicks happens before the list
        // closes and the click returns.
        ui.onModal([driver](QDialog& d) {
            auto* lista = qobject_cast<frmAjustes*>(&d);
            // The streamed object name makes a dialog of the wrong type show up in the failure
            // message.
            ASSERT_TRUE(lista) << d.objectName().toStdString();
            driver(*lista);
        });
        clica(form, "cmdLocalizar");
    }
    // The identifiers a search lists, in the list's order.
    QStringList identificadores()
    {
        QStringList ids;
        // Column 6 of the list holds the adjustment identifier; ids is captured by reference and
        // filled while the list is still open.
        localiza([&](frmAjustes& l) { ids = textos(l.grade(), 6); });
        return ids;
    }
    // Radio button _1 selects the synthetic view and _0 the analytic one. Clicking, rather than
    // setting the check, runs the form's view-change handling.
    void visao(int i) { campo<QRadioButton>(form, i ? "optVisualiza_1" : "optVisualiza_0")->click(); }

    frmAjustesCons* form = nullptr;
};

// Every test runs once per alias, so each behaviour is checked against both SQL dialects.
INSTANTIATE_TEST_SUITE_P(Dialetos, frmAjustesConsTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));

// The form as it opens, the view switch and "&Limpar"; closing it takes it off the count.
TEST_P(frmAjustesConsTest, CargaVisoesELimpar)
{
    // The open inquiry is the only counted form; the check at the end, after Sair, shows that
    // closing brings the count back to zero.
    EXPECT_EQ(giFormsAbertos, 1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Consulta - Concilição de Ajustes"));
    auto* status = campo<ComboDados>(form, "dcStatusConciliacao");
    auto* produto = campo<ComboDados>(form, "dcProduto");
    auto* exportacao = campo<QCheckBox>(form, "chkFiltroExportacao");
    EXPECT_EQ(campo<ComboDados>(form, "dcAdmin")->count(), 2);
    EXPECT_EQ(campo<ComboDados>(form, "dcLojaOriginal")->count(), 3);
    EXPECT_EQ(campo<QDateEdit>(form, "dtpInicialDataTrans")->date(), QDate(2001, 11, 13));
    EXPECT_FALSE(campo<QCheckBox>(form, "chkDataTransacao")->isChecked());
    EXPECT_FALSE(campo<ComboDados>(form, "dcExportador")->isEnabled());
    EXPECT_EQ(campo<QLabel>(form, "lblStatusConciliacao")->text(), QStringLiteral("Movimento Financeiro (MF):"));
    EXPECT_GT(status->findText(QStringLiteral("Conciliado Manualmente")), -1);

    // These choices are made in the analytic view so the checks after the switch can show which of
    // them survive it.
    escolhe(form, "dcStatusConciliacao", QStringLiteral("Conciliado Manualmente"));
    escolhe(form, "dcProduto", QStringLiteral("Crédito"));
    exportacao->setChecked(true);
    EXPECT_TRUE(campo<ComboDados>(form, "dcExportador")->isEnabled());
    escolhe(form, "dcTipoAjuste", QStringLiteral("ALUGUEL DE POS/PIN"));
    visao(1);
    EXPECT_EQ(campo<QGroupBox>(form, "framStatusConciliacao")->title(), QStringLiteral("Filtro Por Status da Revisão"));
    EXPECT_EQ(campo<QLabel>(form, "lblStatusConciliacao")->text(), QStringLiteral("Status da Revisão:"));
    EXPECT_EQ(status->count(), 2);
    // The status code picked in the analytic view is not among the two synthetic choices, so the
    // combo ends up with no bound value.
    EXPECT_EQ(status->boundText(), QString()) << "a code of the other view is no choice here";
    EXPECT_EQ(produto->boundText(), QString());
    EXPECT_FALSE(produto->isEnabled());
    // The export box keeps its check while disabled, so the exporter combo has to be checked for
    // being disabled rather than judged from the check.
    EXPECT_FALSE(exportacao->isEnabled());
    EXPECT_TRUE(exportacao->isChecked());
    EXPECT_FALSE(campo<ComboDados>(form, "dcExportador")->isEnabled());
    // The synthetic view works by month, so the start date is shown as month and year only.
    EXPECT_EQ(campo<QDateEdit>(form, "dtpInicio")->displayFormat(), QStringLiteral("MM/yyyy"));

    // PENDENTE is a synthetic status. Switching back drops it the same way, and the analytic combo
    // offers Pendente instead.
    escolhe(form, "dcStatusConciliacao", QStringLiteral("PENDENTE"));
    visao(0);
    EXPECT_EQ(status->boundText(), QString());
    EXPECT_GT(status->findText(QStringLiteral("Pendente")), -1);
    EXPECT_EQ(campo<QDateEdit>(form, "dtpInicio")->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(produto->isEnabled());

    escolhe(form, "dcAdmin", QStringLiteral("Rede Beta"));
    escolhe(form, "dcStatusConciliacao", QStringLiteral("Pendente"));
    // Limpar resets filters to defaults rather than to empty: the period and admin payment
    // interval boxes come back checked, and the adjustment type returns to the rental code AL,
    // even though SetUp had cleared the periods.
    clica(form, "cmdLimpar");
    EXPECT_EQ(campo<ComboDados>(form, "dcAdmin")->boundText(), QString());
    EXPECT_EQ(status->boundText(), QString());
    EXPECT_FALSE(exportacao->isChecked());
    EXPECT_TRUE(campo<QCheckBox>(form, "chkPeriodo")->isChecked());
    EXPECT_TRUE(campo<QCheckBox>(form, "chkIntervaloPagtoAdm")->isChecked());
    EXPECT_TRUE(campo<QDateEdit>(form, "dtpInicio")->isEnabled());
    EXPECT_EQ(campo<ComboDados>(form, "dcTipoAjuste")->boundText(), QStringLiteral("AL"));

    clica(form, "cmdSair");
    // Pending events are run so the close has taken effect before the counter is read.
    JanelaPrincipal::processa();
    EXPECT_EQ(giFormsAbertos, 0);
}

// The synthetic view wants the rental type; an empty search opens nothing.
TEST_P(frmAjustesConsTest, RecusasEBuscaVazia)
{
    // The synthetic view with no adjustment type is refused with a warning titled after the type
    // field, and no list opens.
    visao(1);
    ui.answer(ui::Answer::Ok);
    clica(form, "cmdLocalizar");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.lastBox().title, QStringLiteral("Tipo do ajuste"));
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Exclamation);

    // Any type other than the rental one is refused with a critical box under the application
    // title.
    escolhe(form, "dcTipoAjuste", QStringLiteral("CHARGEBACK"));
    ui.answer(ui::Answer::Ok);
    clica(form, "cmdLocalizar");
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("A consulta Sintética é exclusiva para Ajustes do tipo ALUGUEL DE POS/PIN."));
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Critical);
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());

    // Back in the analytic view, a card number that matches no row gives the not-found box and
    // leaves grsAjustes unset, so no recordset is kept.
    visao(0);
    digita(form, "txtNumCartao", QStringLiteral("9"));
    ui.answer(ui::Answer::Ok);
    clica(form, "cmdLocalizar");
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não foram encontrados registros!"));
    EXPECT_EQ(grsAjustes, nullptr);
}

// The typed beginnings, the open status and the last day of a period, as the user sees
// them in the list on each dialect.
TEST_P(frmAjustesConsTest, FiltrosComoOUsuarioOsDigita)
{
    // With no filters, the list holds all four seeded adjustments in the form's default order.
    EXPECT_EQ(identificadores(), QStringList({"AJ4", "AJ1", "AJ3", "AJ2"}));

    // AJ1's original RV is R5%1 and AJ2's is R501. Only AJ1 comes back, so the percent sign is
    // matched literally and does not act as a LIKE wildcard that would let R501 in.
    digita(form, "txtRVOriginal", QStringLiteral("R5%"));
    EXPECT_EQ(identificadores(), QStringList({"AJ1"})) << "the % typed is no wildcard";
    // Each filter is cleared again before the next one, so the checks never combine.
    digita(form, "txtRVOriginal", QString());
    digita(form, "txtNSUAdmin", QStringLiteral("1002"));
    EXPECT_EQ(identificadores(), QStringList({"AJ2"}));
    digita(form, "txtNSUAdmin", QString());

    // Pendente covers rows whose status is Null as well as rows holding blanks; Conciliado returns
    // the other two.
    escolhe(form, "dcStatusConciliacao", QStringLiteral("Pendente"));
    EXPECT_EQ(identificadores(), QStringList({"AJ1", "AJ2"})) << "Null and blanks are both open";
    escolhe(form, "dcStatusConciliacao", QStringLiteral("Conciliado"));
    EXPECT_EQ(identificadores(), QStringList({"AJ4", "AJ3"}));
    escolhe(form, "dcStatusConciliacao", QString());

    // A one-month period with store Matriz returns AJ1 and AJ2, which the list shows under Filial
    // Norte. So the store filter takes in the stores below Matriz, and the final date takes in
    // rows timed late on its day, such as AJ2 at 23:00.
    campo<QCheckBox>(form, "chkPeriodo")->setChecked(true);
    campo<QDateEdit>(form, "dtpInicio")->setDate(QDate(2024, 3, 1));
    campo<QDateEdit>(form, "dtpFinal")->setDate(QDate(2024, 3, 31));
    escolhe(form, "dcLoja", QStringLiteral("Matriz"));
    EXPECT_EQ(identificadores(), QStringList({"AJ1", "AJ2"})) << "the store's hierarchy, to the end of the last day";

    escolhe(form, "dcLoja", QString());
    // The export filter, with optStatusExportacao_1 and exporter CONTAB, keeps only AJ2, the
    // adjustment whose detail lists an export by CONTAB.
    campo<QCheckBox>(form, "chkFiltroExportacao")->setChecked(true);
    campo<QRadioButton>(form, "optStatusExportacao_1")->click();
    escolhe(form, "dcExportador", QStringLiteral("CONTAB"));
    EXPECT_EQ(identificadores(), QStringList({"AJ2"}));
}

// An ordinary user sees his administrators only: through the join in the base, or the
// list of another access base; linked to none there, he sees nothing.
TEST_P(frmAjustesConsTest, AdministradorasDoUsuario)
{
    // ana is created with option 4000 only and ends up with one administrator in her combo, so her
    // searches leave out AJ3.
    criaUsuario(QStringLiteral("ana"), {4000}, GetParam());
    entra(QStringLiteral("ana"), GetParam());
    form = abreConsulta();
    ASSERT_TRUE(form);
    semPeriodos(form);
    EXPECT_EQ(campo<ComboDados>(form, "dcAdmin")->count(), 1);
    // Without the manual reconciliation right, Conciliar shows a warning and the list keeps the
    // rows it had.
    localiza([&](frmAjustes& l) {
        ui.answer(ui::Answer::Ok);
        clica(&l, "cmdConciliar");
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Seu perfil não está autorizado à acessar a tela de conciliações manuais!"));
        EXPECT_EQ(ui.lastBox().title, QStringLiteral("Atenção"));
        EXPECT_EQ(textos(l.grade(), 6), QStringList({"AJ4", "AJ1", "AJ2"}));
    });

    // After separaBaseAcesso, deleting the links in the main database does not change her rows, so
    // the links are read from the access base.
    separaBaseAcesso();
    exec("DELETE FROM CNC_Usuario_Admin");
    EXPECT_EQ(identificadores(), QStringList({"AJ4", "AJ1", "AJ2"})) << "the links of the access base";
    // The access base sits next to the main database file as acesso.db. Attaching it lets this
    // connection delete her links there as well, after which her search finds nothing.
    const QString acesso = QFileInfo(databaseFile()).dir().filePath(QStringLiteral("acesso.db"));
    exec(QStringLiteral("ATTACH '%1' AS acesso; DELETE FROM acesso.CNC_Usuario_Admin; DETACH acesso;").arg(acesso));
    ui.answer(ui::Answer::Ok);
    clica(form, "cmdLocalizar");
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não foram encontrados registros!"));
}

// The list: caption, panels, formats, the sort of a header, the key handed to the detail.
TEST_P(frmAjustesConsTest, ListaEDetalhe)
{
    escolhe(form, "dcAdmin", QStringLiteral("Cartão Alfa"));
    localiza([&](frmAjustes& l) {
        EXPECT_EQ(l.windowTitle(), QStringLiteral("Listagem - Conciliação/Ajustes (Analítico)"));
        // Three rows for Cartão Alfa: -90 + -90 + -10 gives the -R$ 190,00 total shown in the
        // second panel.
        EXPECT_EQ(painel(&l, "stBarPainel1"), QStringLiteral("Total de ajustes: 3"));
        EXPECT_EQ(painel(&l, "stBarPainel2"), QStringLiteral("Valor total: -R$ 190,00"));
        EXPECT_EQ(textos(l.grade(), 2), QStringList({"15/02/24", "05/03/24", "31/03/24"}));
        EXPECT_EQ(textos(l.grade(), 7), QStringList({"-R$ 90,00", "-R$ 90,00", "-R$ 10,00"}));
        // Clicking the header of column 3 re-sorts the grid in place. Row 1 after this sort is
        // AJ2, whose detail is checked next.
        l.grade()->horizontalHeader()->sectionClicked(3); // "Dt Pagto."
        EXPECT_EQ(textos(l.grade(), 6), QStringList({"AJ4", "AJ2", "AJ1"}));
        l.grade()->selectRow(1);

        // The detail dialog takes its key from the globals that Selecionar sets, so its boxes, and
        // its export grid with CONTAB and 7, show AJ2.
        ui.onModal([&](QDialog& d) {
            auto* det = qobject_cast<frmAjustes_Det*>(&d);
            ASSERT_TRUE(det);
            QStringList caixas;
            for (const char* nome : {"txtAdmin", "txtRV", "txtLoja", "txtIdentificador", "txtValAjuste", "txtDataAjuste",
                                     "txtDataPag", "txtDataPagReal", "txtMotivo", "txtProduto", "txtTipoAjuste", "txtConcMF",
                                     "txtLojaOriginal", "txtNSUAdmin", "txtRVOriginal", "txtNumCartao", "txtDataCarta"})
                caixas << det->caixa(QLatin1String(nome))->text();
            EXPECT_EQ(caixas, QStringList({"Cartão Alfa", "RV1", "Filial Norte", "AJ2", "-R$ 10,00", "31/03/2024",
                                           "04/04/2024", "02/04/2024", "Chargeback", "Crédito", "CHARGEBACK", "Pendente", "",
                                           "10025", "R501", "12345", ""}));
            EXPECT_EQ(textos(det->grade(), 0), QStringList({"CONTAB"}));
            EXPECT_EQ(textos(det->grade(), 1), QStringList({"7"}));
        });
        clica(&l, "cmdSelecionar");
        // AJ2 was paid on a day other than its forecast, so the real payment date is handed over;
        // gdAjDataPag keeps the forecast day and gdDataSelecao the adjustment's timestamp.
        EXPECT_EQ(gsAjDataPagReal, QStringLiteral("02/04/2024")) << "paid before its forecast day";
        EXPECT_EQ(gdAjDataPag.date(), QDate(2024, 4, 4));
        EXPECT_EQ(gdDataSelecao, QDateTime(QDate(2024, 3, 31), QTime(23, 0)));

        // Row 0 is AJ4, which was paid on its forecast day, so no real date is passed. The empty
        // handler just lets the detail close.
        l.grade()->selectRow(0);
        ui.onModal([](QDialog&) {});
        clica(&l, "cmdSelecionar");
        EXPECT_EQ(gsAjDataPagReal, QString()) << "paid on its forecast day";
    });
    // The list's recordset is gone once the list has returned, so nothing outlives the modal list.
    EXPECT_EQ(grsAjustes, nullptr) << "released when the list returned";
}

// The export: the list's order, trimmed values, the product and NSU looked up by the
// adjustment's key even when it was paid early; afterwards no row is current.
TEST_P(frmAjustesConsTest, Exportacao)
{
    escolhe(form, "dcAdmin", QStringLiteral("Cartão Alfa"));
    const QString caminho = folder() + QStringLiteral("/ajustes.txt");
    localiza([&](frmAjustes& l) {
        // The export follows the list's current sort, so after this click the file lists AJ4, AJ2
        // and AJ1 in that order.
        l.grade()->horizontalHeader()->sectionClicked(3);
        ui.onModal([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Exportação - Ajustes"));
            d.findChild<QLineEdit*>("txtPathSaida")->setText(caminho);
            QTest::mouseClick(d.findChild<QPushButton*>("cmdExecutar"), Qt::LeftButton);
        });
        ui.answer(ui::Answer::Ok);
        clica(&l, "cmdExportar");
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Exportação concluída!"));
        ui.answer(ui::Answer::Ok);
        // After the export no row is current, so Selecionar refuses with a notice.
        clica(&l, "cmdSelecionar");
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não há nenhum item selecionado!"));
    });
    // Every field is quoted and separated by semicolons, and values are trimmed (-90, not -90,00).
    // AJ2's DATA_PAGTO is its real payment date, yet its product and NSU are still found by the
    // adjustment's key.
    EXPECT_EQ(linhasArquivo(caminho),
              QStringList({"\"ADMIN\";\"NOME_ADMIN\";\"RV\";\"DATA_AJ\";\"DATA_PAGTO\";\"NUM_LOJA\";\"NOME_LOJA\";"
                           "\"NUM_LOJA_ORIGINAL\";\"NOME_LOJA_ORIGINAL\";\"IDENTIFICADOR\";\"VALOR_AJ\";\"MF\";"
                           "\"MOTIVO_DESC\";\"TIPO_AJ\";\"PROD_COD\";\"PROD_NOME\";\"CONC_NSU\"",
                           "\"01\";\"Cartão Alfa\";\"RV2\";\"15/02/2024 12:00:00\";\"15/03/2024\";\"10\";\"Matriz\";\"\";\"\";"
                           "\"AJ4\";\"-90\";\"CM\";\"Aluguel mensal\";\"ALUGUEL DE POS/PIN\";\"\";\"\";\"\"",
                           "\"01\";\"Cartão Alfa\";\"RV1\";\"31/03/2024 23:00:00\";\"02/04/2024\";\"11\";\"Filial Norte\";\"\";"
                           "\"\";\"AJ2\";\"-10\";\"\";\"Chargeback\";\"CHARGEBACK\";\"CC\";\"Crédito\";\"10025\"",
                           "\"01\";\"Cartão Alfa\";\"RV1\";\"05/03/2024 10:00:00\";\"04/04/2024\";\"11\";\"Filial Norte\";\"10\";"
                           "\"Matriz\";\"AJ1\";\"-90\";\"\";\"Aluguel mensal\";\"ALUGUEL DE POS/PIN\";\"CC\";\"Crédito\";\"1001\""}));
}

// "&Conciliar": the right, then every row through the dialog, or the mass grid on the
// same rows; the list keeps its rows.
TEST_P(frmAjustesConsTest, Conciliacao)
{
    escolhe(form, "dcAdmin", QStringLiteral("Cartão Alfa"));
    escolhe(form, "dcStatusConciliacao", QStringLiteral("Pendente"));
    // The mass-reconciliation form is registered by name as a factory that captures grsAjustes
    // when it is built, so the test can check which recordset the list handed over.
    ado::RecordsetPtr naMassa;
    sbRegistraForm(QStringLiteral("frmConcilMassaAjustes"), {FormEntry::Show::Modal, [&] {
                       naMassa = grsAjustes;
                       auto* d = new QDialog;
                       d->setObjectName(QStringLiteral("frmConcilMassaAjustes"));
                       return d;
                   }});
    localiza([&](frmAjustes& l) {
        // No opens the mass grid on the same rows, Cancel does nothing, and Yes goes through the
        // single dialog in mode C, confirmed below with status AC.
        ui.answer(ui::Answer::No);
        ui.onModal([](QDialog& d) { EXPECT_EQ(d.objectName(), QStringLiteral("frmConcilMassaAjustes")); });
        clica(&l, "cmdConciliar");
        EXPECT_EQ(ui.lastBox().title, QStringLiteral("Conciliação Manual em Massa"));
        EXPECT_EQ(naMassa, grsAjustes);

        ui.answer(ui::Answer::Cancel);
        clica(&l, "cmdConciliar");

        ui.answer(ui::Answer::Yes);
        ui.onModal([](QDialog& d) {
            auto* dialogo = qobject_cast<FormConcilSimples*>(&d);
            ASSERT_TRUE(dialogo);
            EXPECT_EQ(gsModoConcil, QStringLiteral("C"));
            dialogo->cboDominio->setCurrentIndex(0);
            emit dialogo->cboDominio->activated(0);
            dialogo->dcConc->setBoundText(QStringLiteral("AC"));
            dialogo->dcJust->setBoundText(QStringLiteral("1"));
            dialogo->txtDesc->setPlainText(QStringLiteral("Conferidos"));
            QTest::mouseClick(dialogo->cmdConfirma, Qt::LeftButton);
        });
        ui.answer(ui::Answer::Ok);
        clica(&l, "cmdConciliar");
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta."));
        EXPECT_FALSE(grsConcilSel) << "the list keeps its rows, the hand-over lets go of them";
        // Column 8 still shows the statuses as loaded, one empty and one blank, because the list
        // is not refreshed; the box asks the user to search again.
        EXPECT_EQ(textos(l.grade(), 8), QStringList({"", "  "})) << "the rows as they were loaded";
    });
    // Read from the database, AJ1 and AJ2 now hold AC, while AJ3 and AJ4, which are outside the
    // Pendente search, keep 00 and CM.
    EXPECT_EQ(coluna("SELECT Aj_Identificador || Aj_Conc_Admin_Mov_Financ FROM CNC_AJUSTES ORDER BY Aj_Id"),
              QStringLiteral("AJ1AC,AJ2AC,AJ300,AJ4CM"));
}

// The synthetic view hands its rows and both totals to its list, reached by its name.
TEST_P(frmAjustesConsTest, SinteticaAbreSuaLista)
{
    int linhas = 0;
    // The synthetic list, registered as frmAjustes2, records how many rows grsAjustesSint held
    // when it was built; -1 would mean there was no recordset.
    sbRegistraForm(QStringLiteral("frmAjustes2"), {FormEntry::Show::Modal, [&] {
                       linhas = grsAjustesSint ? grsAjustesSint->recordCount() : -1;
                       auto* d = new QDialog;
                       d->setObjectName(QStringLiteral("frmAjustes2"));
                       return d;
                   }});
    visao(1);
    escolhe(form, "dcTipoAjuste", QStringLiteral("ALUGUEL DE POS/PIN"));
    // Each case gives a status filter, the expected row count and the two totals. The unfiltered
    // case sums the other two: 1 + 2 = 3 rows, -90 + -84.5 = -174.5, and 90 + 0 = 90 expected.
    const struct {
        const char* status;
        int linhas;
        double total;
        double esperado;
    } casos[] = {{"PENDENTE", 1, -90, 90}, {"ANALISADO", 2, -84.5, 0}, {"", 3, -174.5, 90}};
    for (const auto& c : casos) {
        escolhe(form, "dcStatusConciliacao", QLatin1String(c.status));
        ui.onModal([](QDialog& d) { EXPECT_EQ(d.windowTitle(), QStringLiteral("Listagem - Conciliação/Ajustes (Sintético)")); });
        clica(form, "cmdLocalizar");
        EXPECT_EQ(linhas, c.linhas) << c.status;
        EXPECT_DOUBLE_EQ(gdTotalAjustes, c.total) << c.status;
        EXPECT_DOUBLE_EQ(gdTotalEsperado, c.esperado) << c.status;
        // grsAjustesSint is released after each list returns, so the next case starts without it.
        EXPECT_EQ(grsAjustesSint, nullptr);
    }
}

// A load that fails shows the error box, leaves the form open, and closing it takes off
// what opening it added.
TEST_P(frmAjustesConsTest, CargaQueFalhaMantemAContagem)
{
    // The form opened by SetUp is closed first, so the count starts from zero.
    clica(form, "cmdSair");
    JanelaPrincipal::processa();
    ASSERT_EQ(giFormsAbertos, 0);
    // Dropping the adjustment type table makes the form's load fail. Foreign keys are turned off
    // so references from other tables do not block the drop.
    exec("PRAGMA foreign_keys = OFF; DROP TABLE CNC_TIPO_AJUSTE;");
    ui.answer(ui::Answer::Ok);
    form = abreConsulta();
    ASSERT_TRUE(form);
    EXPECT_TRUE(ui.lastBox().text.startsWith(QStringLiteral("Ocorreu o seguinte erro ao carregar a tela. Carga cancelada.")));
    // The form still opens and is counted once despite the failed load, and Sair removes that
    // count.
    EXPECT_EQ(giFormsAbertos, 1);
    clica(form, "cmdSair");
    JanelaPrincipal::processa();
    EXPECT_EQ(giFormsAbertos, 0);
}

// "Imprimir": the chooser first; cancelled, nothing; a report that fails shows the error
// box and keeps the chooser with its line for the next print.
TEST_P(frmAjustesConsTest, ImprimeAposOEscolhedor)
{
    // imprime clicks Imprimir with a handler that first checks which chooser row is selected
    // (antes, with -1 for none). It then cancels when linha is negative, or picks linha and
    // confirms.
    const auto imprime = [&](int linha, int antes) {
        ui.onModal([=](QDialog& d) {
            auto& opcoes = static_cast<frmRelatOpts&>(d);
            const QList<QListWidgetItem*> selecionadas = opcoes.lstRelat->selectedItems();
            EXPECT_EQ(selecionadas.isEmpty() ? -1 : opcoes.lstRelat->row(selecionadas.first()), antes);
            if (linha < 0) {
                QTest::mouseClick(opcoes.findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
                return;
            }
            opcoes.lstRelat->setCurrentRow(linha);
            QTest::mouseClick(opcoes.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        clica(form, "cmdImprime");
    };
    // Cancelled at once: no message box at all.
    imprime(-1, -1);
    EXPECT_TRUE(ui.boxes().empty());

    // A report file the engine cannot open.
    for (const char* sufixo : {"_SQL", "_ORA"})
        QFile::remove(QDir(folder()).filePath(QStringLiteral("Relatorios/REL_CR_AJUSTES%1.rpt").arg(QLatin1String(sufixo))));
    // With the report files of both dialects removed, choosing row 0 ends in the visualization
    // error box.
    ui.answer(ui::Answer::Ok);
    imprime(0, -1);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_TRUE(ui.lastBox().text.startsWith(QStringLiteral("Ocorreu o seguinte erro ao visualizar relatório. Consulta cancelada.")))
        << ui.lastBox().text.toStdString();
    ui.answer(ui::Answer::Ok);
    // The chooser comes back with row 0, the last one chosen, still selected, and row 1 is picked
    // from there.
    imprime(1, 0);
}

// The inquiry closed (a screen reader presses its Sair) while its list is open, in either
// view: the list goes with it.
TEST_P(frmAjustesConsTest, FecharAConsultaFechaSuaLista)
{
    // Pass 0 reuses the form from SetUp. Pass 1 opens a new inquiry, because the first was closed
    // in pass 0, and switches it to the synthetic view.
    for (const int v : {0, 1}) {
        SCOPED_TRACE(v ? "sintética" : "analítica");
        if (v) {
            form = abreConsulta();
            ASSERT_TRUE(form);
            semPeriodos(form);
            visao(1);
        }
        escolhe(form, "dcTipoAjuste", QStringLiteral("ALUGUEL DE POS/PIN"));
        ui.clearBoxes();
        // The QPointer becomes null once the inquiry widget is deleted, which shows the form
        // really went away.
        const QPointer<QWidget> consulta(form);
        bool fechou = false;
        // While the list is open modally, fnSairFechaAbertos acts on the inquiry with the open
        // list named; fechou keeps its result.
        ui.onModal([&](QDialog& lista) { fechou = fnSairFechaAbertos(*form, {&lista}); });
        clica(form, "cmdLocalizar");
        EXPECT_TRUE(fechou);
        // Pending events are processed so the deletion has happened before consulta is checked;
        // neither recordset nor any message box may be left behind.
        JanelaPrincipal::processa();
        EXPECT_FALSE(consulta);
        EXPECT_EQ(grsAjustes, nullptr);
        EXPECT_EQ(grsAjustesSint, nullptr);
        EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();
    }
}
