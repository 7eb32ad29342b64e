// The product register's own rules: the revenue type and the payables flag as stored, the
// empty product list, the delete's own sentence and the window's place on activation.

#include "registers/CadastroFixture.h"
#include "support/LinhasCadastrosAdm.h"

#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

class ProdutoTest : public CadastroFixture {
public:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa(linhasCadastrosAdm());
        // The product window is opened in setup, so every test starts on it.
        ASSERT_TRUE(abre("mnuCadProd"));
    }
};

TEST_F(ProdutoTest, ReceitaEIntegracaoComoGuardadas)
{
    // Each case holds the SQL literals written into the row and the radio and checkbox states
    // expected after the lookup.
    const struct {
        const char* receita;
        const char* integracao;
        bool tarifa;
        bool integra;
    } casos[] = {
        {"'T'", "1", true, true},
        {"''", "0", false, false},
        {"NULL", "0", false, false},
        {"'t'", "1", false, true}, // only a capital T is the fee
    };
    for (const auto& c : casos) {
        // For the first case, the query becomes SET Prod_Tipo_Receita = 'T', Prod_Int_CPag = 1.
        exec(QStringLiteral("UPDATE CNC_PRODUTO SET Prod_Tipo_Receita = %1, Prod_Int_CPag = %2 WHERE Prod_Codigo = 'PX'")
                 .arg(c.receita, c.integracao));
        digita("txtIdent", "PX");
        clica("cmdLocalizar");
        EXPECT_EQ(w<QRadioButton>("optTipoReceita_0")->isChecked(), c.tarifa) << c.receita;
        // The two radios are exclusive, so an empty value, Null or a lowercase t all check the
        // second one.
        EXPECT_EQ(w<QRadioButton>("optTipoReceita_1")->isChecked(), !c.tarifa) << c.receita;
        EXPECT_EQ(w<QCheckBox>("chkIntegracaoCPag")->isChecked(), c.integra) << c.receita;
        EXPECT_TRUE(w<QLineEdit>("txtDesc")->text().isEmpty()) << "a Null description shows empty";
        clica("cmdCancelar");
        EXPECT_TRUE(w<QRadioButton>("optTipoReceita_1")->isChecked()) << "Cancelar comes back to the net value";
    }
}

TEST_F(ProdutoTest, ListaVaziaFechaABuscaComAviso)
{
    // Links and the administrators' product references are cleared first, so no row still points
    // at a product when the products are deleted.
    exec("DELETE FROM CNC_PRODUTO_ADMIN");
    exec("UPDATE CNC_Administradora SET Prod_Codigo = NULL");
    exec("DELETE FROM CNC_PRODUTO");
    ui.answer(ui::Answer::Ok);
    clica("cmdLocalizar");
    EXPECT_EQ(ui.lastBox().text, "Não foram encontrados registros!");
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());
    EXPECT_EQ(form->intModo, 0);
}

TEST_F(ProdutoTest, ExclusaoRecusadaUsaAFraseDoProduto)
{
    digita("txtIdent", "CR");
    clica("cmdLocalizar");
    // Two answers are queued: Yes for the confirmation, then Ok for the error box that follows it.
    ui.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    clica("cmdExcluir");
    EXPECT_TRUE(ui.lastBox().text.startsWith("Ocorreu o seguinte erro ao realizar exclusão do produto. Exclusão cancelada."))
        << ui.lastBox().text.toStdString();
    EXPECT_EQ(form->intModo, 2) << "the row stays on screen";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_PRODUTO WHERE Prod_Codigo = 'CR'"), 1);
}

TEST_F(ProdutoTest, VoltaAoLugarEContaUmaVezAoSerReativado)
{
    // Records the open-form count, so the test can show that opening form 2120 adds one and that
    // reactivating the product window adds none.
    const int abertos = giFormsAbertos;
    QWidget* moldura = form->parentWidget();
    digita("txtIdent", "PX");
    clica("cmdLocalizar");
    // Moves the frame away, so the test can see reactivation put it back at 50 twips on both axes.
    moldura->move(300, 200);
    ASSERT_TRUE(principal->escolhe(2120));
    EXPECT_EQ(giFormsAbertos, abertos + 1);
    principal->area().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(moldura));
    QApplication::processEvents();
    EXPECT_EQ(moldura->pos(), QPoint(cadastro::twips(50), cadastro::twips(50)));
    EXPECT_EQ(giFormsAbertos, abertos + 1);
    // The code box stays disabled, as it was after the lookup.
    EXPECT_FALSE(w("txtIdent")->isEnabled());
    EXPECT_TRUE(ui.boxes().empty());
}
