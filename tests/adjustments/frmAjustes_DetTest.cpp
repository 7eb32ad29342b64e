/*
 * Checks the adjustment detail dialog on both dialect aliases. It covers what the dialog shows for
 * a key set through globals, what happens when that key finds nothing, and its Conciliar button.
 * That button opens the single reconciliation dialog in mode U, reloads the detail and raises the
 * transaction grid's reload flag. Each test logs in first, and chave fills the globals before the
 * dialog is built, because the constructor loads the record from them.
 */
#include "adjustments/AjustesFixture.h"
#include "adjustments/frmAjustes_Det.h"
#include "concil/frmConcilConsGrid.h"
#include "manual/FormConcilSimples.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Sets every global the detail uses as its key: administrator, RV, adjustment timestamp, forecast
// payment day at the start of the day, store and identifier. The real payment date is cleared so a
// value left by an earlier dialog cannot reach this one.
void chave(const char* adm, const char* rv, QDateTime ajuste, QDate pagamento, const char* loja, const char* id)
{
    gsCodAdm = QLatin1String(adm);
    gsAjNumeroRV = QLatin1String(rv);
    gdDataSelecao = ajuste;
    gdAjDataPag = pagamento.startOfDay();
    gsAjLoja = QLatin1String(loja);
    gsAjIdentificador = QLatin1String(id);
    gsAjDataPagReal.clear();
}

void aj1()
{
    chave("01", "RV1", QDateTime(QDate(2024, 3, 5), QTime(10, 0)), QDate(2024, 4, 4), "11", "AJ1");
}

// Reads the boxes' texts in the order given, so one list comparison checks many fields at once.
QStringList caixas(const frmAjustes_Det& d, std::initializer_list<const char*> nomes)
{
    QStringList textos;
    for (const char* nome : nomes)
        textos << d.caixa(QLatin1String(nome))->text();
    return textos;
}

} // namespace

class frmAjustes_DetTest : public AjustesFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        AjustesFixture::SetUp();
        entra(QStringLiteral("Raizu"), GetParam());
    }
    // Confirms the adjustment dialog with status AC, justification 1 and a description.
    void conciliaNoDialogo()
    {
        // The handler must be queued before cmdConciliar is clicked. It picks domain 0 and emits
        // activated so the dialog's own domain handling runs, then sets status AC, justification 1
        // and the description Visto.
        ui.onModal([](QDialog& d) {
            auto* dialogo = qobject_cast<FormConcilSimples*>(&d);
            ASSERT_TRUE(dialogo);
            EXPECT_EQ(gsModoConcil, QStringLiteral("U"));
            dialogo->cboDominio->setCurrentIndex(0);
            emit dialogo->cboDominio->activated(0);
            dialogo->dcConc->setBoundText(QStringLiteral("AC"));
            dialogo->dcJust->setBoundText(QStringLiteral("1"));
            dialogo->txtDesc->setPlainText(QStringLiteral("Visto"));
            QTest::mouseClick(dialogo->cmdConfirma, Qt::LeftButton);
        });
    }
};

INSTANTIATE_TEST_SUITE_P(Dialetos, frmAjustes_DetTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));

TEST_P(frmAjustes_DetTest, MostraOAjusteInteiro)
{
    aj1();
    frmAjustes_Det d;
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(caixas(d, {"txtAdmin", "txtRV", "txtLoja", "txtIdentificador", "txtValAjuste", "txtDataAjuste", "txtDataPag",
                         "txtDataPagReal", "txtMotivo", "txtProduto", "txtTipoAjuste", "txtConcMF", "txtLojaOriginal",
                         "txtNSUAdmin", "txtDataTrans", "txtRVOriginal", "txtNumCartao", "txtDataCarta", "txtMesRef",
                         "txtNumRef", "txtJustMF", "txtUsuMF", "txtDescMF"}),
              QStringList({"Cartão Alfa", "RV1", "Filial Norte", "AJ1", "-R$ 90,00", "05/03/2024", "04/04/2024", "",
                           "Aluguel mensal", "Crédito", "ALUGUEL DE POS/PIN", "", "Matriz", "1001", "04/03/2024", "R5%1",
                           "400000******7890", "06/03/2024", "03/2024", "N1", "", "", ""}));
    // An empty export grid for AJ1.
    EXPECT_EQ(d.grade()->model()->rowCount(), 0) << "never exported";

    // The financial movement's latest reconciliation; the bank's is not shown.
    chave("01", "RV2", QDateTime(QDate(2024, 2, 15), QTime(12, 0)), QDate(2024, 3, 15), "10", "AJ4");
    frmAjustes_Det d4;
    EXPECT_EQ(caixas(d4, {"txtConcMF", "txtJustMF", "txtUsuMF", "txtDescMF", "txtLojaOriginal"}),
              QStringList({"Conciliado Manualmente", "Acerto de valor", "bia", "Conferido", ""}));

    // A key that finds nothing: the notice, the boxes empty.
    chave("01", "RV1", QDateTime(QDate(2024, 3, 5), QTime()), QDate(2024, 4, 2), "11", "AJ1");
    ui.answer(ui::Answer::Ok);
    // Midnight instead of 10:00, together with another payment day, makes the key miss. The notice
    // is shown and the boxes stay empty.
    frmAjustes_Det vazio;
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não foi possível carregar o registro selecionado!\r\nO registro não foi "
                                                "encontrado na base de dados"));
    EXPECT_EQ(vazio.caixa(QStringLiteral("txtAdmin"))->text(), QString());
}

// "&Conciliar": the dialog for this adjustment; the detail reloads, shows the new status
// and reconciliation, empties a box whose column turned Null, and marks the transaction
// list for reload.
TEST_P(frmAjustes_DetTest, ConciliaERecarrega)
{
    aj1();
    // A real payment date set by the caller is shown as it is.
    gsAjDataPagReal = QStringLiteral("02/04/2024");
    frmAjustes_Det d;
    EXPECT_EQ(d.caixa(QStringLiteral("txtDataPagReal"))->text(), QStringLiteral("02/04/2024"));
    // The card number and reason are nulled after the dialog has loaded, so the reload can be
    // seen: once reconciled, both boxes must turn empty.
    exec("UPDATE CNC_AJUSTES SET Aj_Num_Cartao = NULL, Mot_Codigo = NULL WHERE Aj_Id = 1");
    conciliaNoDialogo();
    QTest::mouseClick(d.findChild<QPushButton*>("cmdConciliar"), Qt::LeftButton);
    EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();
    EXPECT_EQ(caixas(d, {"txtConcMF", "txtJustMF", "txtUsuMF", "txtDescMF", "txtNumCartao", "txtMotivo"}),
              QStringList({"Ajuste a Crédito", "Acerto de valor", "Raizu", "Visto", "", ""}));
    // The detail's own reload flag stays false, while the transaction grid's static flag is
    // raised.
    EXPECT_FALSE(d.bReload);
    EXPECT_TRUE(frmConcilConsGrid::bReload);

    // Cancelled, nothing changes and nothing reloads.
    frmConcilConsGrid::bReload = false;
    ui.onModal([](QDialog& dialogo) { QTest::mouseClick(dialogo.findChild<QPushButton*>("cmdCancelar"), Qt::LeftButton); });
    QTest::mouseClick(d.findChild<QPushButton*>("cmdConciliar"), Qt::LeftButton);
    EXPECT_FALSE(frmConcilConsGrid::bReload);
}

TEST_P(frmAjustes_DetTest, ConciliarPedeAOpcao4511)
{
    // ana gets options 4000 and 4512 but not 4511, so Conciliar is refused with a warning.
    criaUsuario(QStringLiteral("ana"), {4000, 4512}, GetParam());
    entra(QStringLiteral("ana"), GetParam());
    aj1();
    frmAjustes_Det d;
    ui.answer(ui::Answer::Ok);
    QTest::mouseClick(d.findChild<QPushButton*>("cmdConciliar"), Qt::LeftButton);
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Seu perfil não está autorizado à acessar a tela de conciliações manuais de ajustes!"));
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Exclamation);
}
