/*
 * Drives the receivables inquiry form end to end on the fixture database, once per dialect alias,
 * and then checks the receipt detail dialog frmRec_Det on its own. Each ui.onModal handler is
 * registered before the click that opens its dialog, and the handlers nest when a dialog opens
 * another, so the assertions inside run while that dialog is modal. ui.answer queues the reply to
 * the next message box. After the dialogs close, each test reads what the clicks left behind: the
 * gsRec* and giRecBanco globals, grsPRecRecebimento, the database rows and the exported file.
 */
#include "receivables/RecebiveisFixture.h"

#include "manual/frmConcilManualRec.h"
#include "receivables/frmPrevRec_Det.h"
#include "receivables/frmRecConsGrid.h"
#include "receivables/frmRec_Det.h"
#include "receivables/frmRecebimentos.h"
#include "shell/LoginState.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/selecao/SelecaoRecebiveis.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

// Reads the panels named stBarPainel1, stBarPainel2 and so on, stopping at the first index with no
// such label, so only an unbroken run from 1 is returned.
QStringList paineis(QStatusBar* barra)
{
    QStringList textos;
    // The loop condition declares painel, and the loop ends as soon as findChild returns null.
    for (int i = 1; auto* painel = barra->findChild<QLabel*>(QStringLiteral("stBarPainel%1").arg(i)); ++i)
        textos << painel->text();
    return textos;
}

// One grid row as the grid displays it, read through GradeDados::texto for every model column, so
// amounts and dates compare in their shown form, as in "R$ 138,00".
QStringList linha(GradeDados* grade, int linha)
{
    QStringList textos;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        textos << grade->texto(linha, c);
    return textos;
}

} // namespace

// Parameterized by the connection alias: SetUp logs in on it, opens form 4530 and unchecks the
// interval box, which limits the search to today's period; the second test shows that this period
// finds nothing in the fixture data.
class frmRecebimentosTest : public RecebiveisFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        RecebiveisFixture::SetUp();
        entra(QStringLiteral("Raizu"), GetParam());
        // ASSERT_TRUE inside SetUp stops the test if the form did not open, so the tests can
        // dereference form.
        form = abre<frmRecebimentos>(4530);
        ASSERT_TRUE(form);
        form->chkIntervalo->setChecked(false);
    }

    frmRecebimentos* form = nullptr;
};

// From the inquiry to the receipt, its forecasts, one forecast's detail, the export of the
// forecasts and the reconciliation of the receipt with all its forecasts.
TEST_P(frmRecebimentosTest, DaConsultaAConciliacaoDoRecebimento)
{
    // A search with no filters finds two receipts totalling R$ 208,00 and shows no message box;
    // the store and status filters then narrow it to one row.
    clica(form->cmdLocalizar);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(paineis(form->stBar), QStringList({"Total de reg.: 2", "Total crédito: R$ 208,00"}));
    form->dcLoja->setCurrentIndex(form->dcLoja->findText(QStringLiteral("Matriz")));
    form->dcConcMB->setCurrentIndex(form->dcConcMB->findText(QStringLiteral("Pendente")));
    clica(form->cmdLocalizar);
    ASSERT_EQ(form->dgCons->model()->rowCount(), 1);
    EXPECT_EQ(linha(form->dgCons, 0), QStringList({"Cartão Alfa", "Filial Norte", "04/04/2024", "  ", "R$ 138,00", "R$ 140,00",
                                                   "R$ 140,00", "Crédito em conta"}));
    EXPECT_TRUE(form->cmdSelecionar->isEnabled());

    // The export target is captured by reference into the forecast list's handler and read back at
    // the end of the test.
    const QString arquivo = path(QStringLiteral("ros.txt"));
    // Handles the detail dialog opened by the cmdSelecionar click near the end of this test;
    // everything up to the matching close runs while that dialog is modal.
    ui.onModal([&](QDialog& d) {
        auto& detalhe = static_cast<frmRec_Det&>(d);
        EXPECT_EQ(QStringList({detalhe.txtAdmin->text(), detalhe.txtLoja->text(), detalhe.txtDataCredito->text(),
                               detalhe.txtValorCredito->text(), detalhe.txtInfoRecebimento->text(), detalhe.txtConcMB->text(),
                               detalhe.txtArqMB->text(), detalhe.txtJustMB->text(), detalhe.txtUsuMB->text(),
                               detalhe.txtDescMB->text()}),
                  QStringList({"Cartão Alfa", "Filial Norte", "04/04/2024", "R$ 140,00", "Crédito em conta", "Pendente",
                               "BANCO0404.TXT", "Acerto de valor", "bia", "Crédito visto"}));
        EXPECT_TRUE(detalhe.chkOrMB->isChecked());
        // The forecast list opened by detalhe.cmdRel: two forecasts, with gross R$ 150,00,
        // adjusted R$ 138,00, and credit and net R$ 140,00.
        ui.onModal([&](QDialog& l) {
            auto& lista = static_cast<frmRecConsGrid&>(l);
            EXPECT_EQ(paineis(lista.stBar), QStringList({"Total de reg.: 2", "Total bruto: R$ 150,00",
                                                         "Total ajustado: R$ 138,00", "Total crédito: R$ 140,00",
                                                         "Total líquido: R$ 140,00"}));
            EXPECT_EQ(linha(lista.dgCons, 1), QStringList({"Cartão Alfa", "Filial Norte", "RV2", "06/03/2024", "04/04/2024",
                                                           "00", "00", "R$ 50,00", "R$ 48,00", "R$ 48,00", "R$ 48,00"}));
            // The first row is current: Selecionar opens it without a click.
            ui.onModal([](QDialog& p) {
                auto& previsao = static_cast<frmPrevRec_Det&>(p);
                EXPECT_EQ(previsao.txtNumeroRO->text(), QStringLiteral("RV1"));
                EXPECT_EQ(previsao.txtValorPrevisto->text(), QStringLiteral("R$ 92,00"));
                EXPECT_EQ(previsao.txtNUmeroParcela->text(), QString());
            });
            // With the first row current, this click opens the forecast detail whose handler was
            // registered just above.
            clica(lista.cmdSelecionar);
            // Sorts by header section 2 and makes row 1 current; the check after the export
            // expects the current row back at 0.
            lista.dgCons->horizontalHeader()->sectionClicked(2); // "Número RO"
            lista.dgCons->setCurrentIndex(lista.dgCons->model()->index(1, 0));
            ui.onModal([&](QDialog& e) {
                EXPECT_EQ(e.windowTitle(), QStringLiteral("Exportação - Listagem de Previsão de Recebimentos"));
                exportaPara(e, arquivo);
            });
            // Ok answers the "Exportação concluída!" box that follows the export dialog.
            ui.answer(ui::Answer::Ok);
            clica(lista.cmdExportar);
            EXPECT_EQ(ui.lastBox().text, QStringLiteral("Exportação concluída!"));
            EXPECT_EQ(lista.dgCons->currentIndex().row(), 0);
        });
        clica(detalhe.cmdRel);
        // By the time the list has closed, grsPRecRecebimento has been released.
        EXPECT_FALSE(grsPRecRecebimento);

        // Yes: the receipt and all its forecasts, then the receipt as it now is.
        ui.answer(ui::Answer::Yes);
        // activated is emitted by hand because setCurrentIndex alone does not emit Qt's activated
        // signal, which only user interaction raises. The status is then bound to "CM" and the
        // justification to "1".
        ui.onModal([](QDialog& r) {
            auto& dialogo = static_cast<frmConcilManualRec&>(r);
            dialogo.cboDominio->setCurrentIndex(0);
            emit dialogo.cboDominio->activated(0);
            dialogo.dcConc->setBoundText(QStringLiteral("CM"));
            dialogo.dcJust->setBoundText(QStringLiteral("1"));
            dialogo.txtDesc->setText(QStringLiteral("Conferido"));
            clica(dialogo.cmdConfirma);
        });
        // Ok answers the completion box whose text is checked next.
        ui.answer(ui::Answer::Ok);
        clica(detalhe.cmdConciliar);
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta."));
        EXPECT_TRUE(detalhe.bReload);
        // After reconciling, the detail shows the receipt as it now is in the database: the new
        // status description, the typed description and the current login.
        EXPECT_EQ(detalhe.txtConcMB->text(), QStringLiteral("Conciliado Manualmente"));
        EXPECT_EQ(detalhe.txtDescMB->text(), QStringLiteral("Conferido"));
        EXPECT_EQ(detalhe.txtUsuMB->text(), QStringLiteral("Raizu"));
    });
    clica(form->cmdSelecionar);
    // The key the inquiry handed to the detail form for the selected row: admin, store, payment
    // date and bank.
    EXPECT_EQ(gsRecAdm + '|' + gsRecLoja + '|' + gsRecDataPag + '|' + QString::number(giRecBanco),
              QStringLiteral("01|11|04/04/2024|341"));
    // The reconciliation reached the database: the receipt now has status CM.
    EXPECT_EQ(coluna("SELECT Rec_Concil_Bancaria FROM CNC_RECEBIMENTO WHERE Rec_Banco = 341"), QStringLiteral("CM"));
    // Only RV1 and RV2, the receipt's two forecasts, take CM; RV9 and RV4 keep a Null status,
    // shown as "-". Rows are ordered by PRec_Id.
    EXPECT_EQ(coluna("SELECT PRec_Numero_RO || ':' || IFNULL(PRec_Concil_Bancaria, '-') FROM CNC_PREVISAO_RECEBIMENTO "
                     "ORDER BY PRec_Id"),
              QStringLiteral("RV1:CM|RV2:CM|RV9:-|RV4:-"));

    // The file has a header line plus one line per forecast in the list, which is three lines for
    // the two forecasts.
    const QStringList linhas = linhasArquivo(arquivo);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0], QStringLiteral("\"COD_ADMIN\";\"NOME_ADMIN\";\"NUM_LOJA\";\"NOME_LOJA\";\"NUMERO_RO\";\"DATA_RO\";"
                                        "\"DATA_PAGTO\";\"MF\";\"MB\";\"VALOR_BRUTO\";\"VALOR_ENCARGOS\";\"VALOR_COMISSAO\";"
                                        "\"VALOR_REJEITADO\";\"VALOR_LIQUIDO\";\"VALOR_PREVISTO\";\"VALOR_AJUSTADO\";"
                                        "\"VALOR_CREDITO\";\"NUMERO_PARCELA\""));
    // Every field is quoted and separated by ';', and amounts are written as bare numbers such as
    // 50 and 48, without the currency format the grid shows.
    EXPECT_EQ(linhas[2], QStringLiteral("\"01\";\"Cartão Alfa\";\"11\";\"Filial Norte\";\"RV2\";\"06/03/2024\";\"05/04/2024\";"
                                        "\"00\";\"00\";\"50\";\"0\";\"2\";\"0\";\"48\";\"48\";\"48\";\"48\";\"1\""));
}

// The receipt whose file is gone, whose status has no description, and Limpar.
TEST_P(frmRecebimentosTest, ReceiptWithoutFileAndLimpar)
{
    // The "Rede Beta" filter finds its single receipt, which has no file and a Null status.
    form->dcAdmin->setCurrentIndex(form->dcAdmin->findText(QStringLiteral("Rede Beta")));
    clica(form->cmdLocalizar);
    ASSERT_EQ(form->dgCons->model()->rowCount(), 1);
    ui.onModal([](QDialog& d) {
        auto& detalhe = static_cast<frmRec_Det&>(d);
        EXPECT_TRUE(detalhe.chkOrMB->isChecked());
        EXPECT_EQ(detalhe.txtArqMB->text(), QString());
        EXPECT_EQ(detalhe.txtConcMB->text(), QString()); // a Null status
        EXPECT_EQ(detalhe.txtJustMB->text(), QString());
    });
    clica(form->cmdSelecionar);

    // Limpar puts the form back to its initial state: no admin, interval checked, buttons
    // disabled, an empty grid and zero totals, with no message box.
    clica(form->cmdLimpar);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(form->dcAdmin->boundText(), QString());
    EXPECT_TRUE(form->chkIntervalo->isChecked());
    EXPECT_FALSE(form->cmdSelecionar->isEnabled());
    EXPECT_FALSE(form->cmdExportar->isEnabled());
    EXPECT_EQ(form->dgCons->model()->rowCount(), 0);
    EXPECT_EQ(paineis(form->stBar), QStringList({"Total de reg.: 0", "Total crédito: R$ 0,00"}));

    // The period of today finds nothing.
    ui.answer(ui::Answer::Ok);
    // With the interval checked again, the search is limited to today's period, so the notice
    // appears, answered by the queued Ok.
    clica(form->cmdLocalizar);
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Nenhum Registro foi encontrado!"));
    EXPECT_FALSE(form->cmdSelecionar->isEnabled());
}

// Every TEST_P of the suite runs once per alias.
INSTANTIATE_TEST_SUITE_P(Dialetos, frmRecebimentosTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));

// Not parameterized: the tests build frmRec_Det directly, and its constructor looks up the receipt
// from the gsRec* and giRecBanco globals set beforehand.
class frmRec_DetTest : public RecebiveisFixture {};

// A receipt key that finds nothing: the error box, empty boxes, and no reconciliation; a
// user without right 4530 is refused before any question.
TEST_F(frmRec_DetTest, ReceiptNotFoundCannotBeReconciledAndRightIsChecked)
{
    // This login is granted only right 4500, so it lacks right 4530.
    criaUsuario(QStringLiteral("ana"), {4500}, kSqlServerAlias);
    entra(QStringLiteral("ana"), kSqlServerAlias);
    // With the date 05/04/2024 the key matches no receipt: the constructor shows an Erro box,
    // answered Ok, and leaves its boxes empty and cmdConciliar disabled.
    gsRecAdm = QStringLiteral("01");
    gsRecLoja = QStringLiteral("11");
    gsRecDataPag = QStringLiteral("05/04/2024");
    giRecBanco = 341;
    ui.answer(ui::Answer::Ok);
    {
        frmRec_Det detalhe;
        EXPECT_EQ(ui.lastBox().title, QStringLiteral("Erro"));
        EXPECT_EQ(detalhe.txtAdmin->text(), QString());
        EXPECT_FALSE(detalhe.cmdConciliar->isEnabled());
    }

    gsRecDataPag = QStringLiteral("04/04/2024");
    frmRec_Det detalhe;
    ASSERT_TRUE(detalhe.cmdConciliar->isEnabled());
    // The boxes are cleared so that the size check counts only the refusal.
    ui.clearBoxes();
    ui.answer(ui::Answer::Ok);
    clica(detalhe.cmdConciliar);
    // Exactly one box: the right is checked before the Yes/No/Cancel question is asked.
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Seu perfil não está autorizado à acessar a tela de conciliações manuais!"));

    // Cancel leaves the receipt alone; No without the mass grid opens nothing.
    gsUsuario = QStringLiteral("Raizu");
    ui.answer(ui::Answer::Cancel);
    clica(detalhe.cmdConciliar);
    EXPECT_EQ(ui.lastBox().defaultButton, 3);
    EXPECT_EQ(ui.lastBox().title, QStringLiteral("Conciliação Manual em Massa"));
    EXPECT_FALSE(detalhe.bReload);

    // No with the mass grid: the hand-over of the receipt's forecasts.
    QString entregue;
    // Registers frmConcilMassaRec as a modal plain QDialog, so the No branch has a form to open
    // and the handler below can read the hand-over while it is open.
    sbRegistraForm(QStringLiteral("frmConcilMassaRec"), {FormEntry::Show::Modal, [] {
                       auto* d = new QDialog;
                       d->setObjectName(QStringLiteral("frmConcilMassaRec"));
                       return d;
                   }});
    ui.onModal([&](QDialog&) {
        // This is read while the form is modal because grsPRecRecebimento is released once it
        // closes. The expected "2|01|11|341|04/04/2024|150|138" is two forecasts, admin 01, store
        // 11, bank 341, the start date, gross 150 and adjusted 138; the two-argument arg fills %2
        // and %3.
        entregue = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                       .arg(grsPRecRecebimento->recordCount())
                       .arg(gsRecAdmMassa, gsRecLojasMassa)
                       .arg(gsRecBancoMassa)
                       .arg(gdRecDataIni.toString(QStringLiteral("dd/MM/yyyy")))
                       .arg(gdblTotPRecBruto)
                       .arg(gdblTotPRecAjustado);
    });
    ui.answer(ui::Answer::No);
    clica(detalhe.cmdConciliar);
    EXPECT_EQ(entregue, QStringLiteral("2|01|11|341|04/04/2024|150|138"));
    EXPECT_FALSE(grsPRecRecebimento);
}
