// The adjustment-type register's own rules: its not-found warning, its titles, the empty
// list and the codes it keeps locatable.

#include "registers/CadastroFixture.h"
#include "support/LinhasCadastrosAdm.h"

#include <QLineEdit>

class TipoAjusteTest : public CadastroFixture {
public:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa(linhasCadastrosAdm());
        // The adjustment-type window is opened in setup, so each test starts on it.
        ASSERT_TRUE(abre("mnuCadTipoAjuste"));
    }
};

TEST_F(TipoAjusteTest, CodigoInexistenteAvisaESeleciona)
{
    // QQ matches none of the loaded codes.
    digita("txtCodInt", "QQ");
    ui.answer(ui::Answer::Ok);
    clica("cmdLocalizar");
    EXPECT_EQ(ui.lastBox().text, "O Tipo de Ajuste informado não existe!");
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Exclamation);
    EXPECT_EQ(ui.lastBox().title, "Atenção!");
    // The typed code is left selected, so the user can type over it.
    EXPECT_EQ(w<QLineEdit>("txtCodInt")->selectedText(), "QQ");
    EXPECT_EQ(form->intModo, 0);
}

TEST_F(TipoAjusteTest, InclusaoAvisaComTituloAvisoEAlteracaoComOTituloDoSistema)
{
    clica("cmdAdiciona");
    digita("txtCodInt", "NV");
    digita("txtDescricao", "Novo");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().title, "Aviso!");
    // Locating the new code puts the form into alteration, which titles its success box
    // differently from the insert.
    digita("txtCodInt", "NV");
    clica("cmdLocalizar");
    digita("txtDescricao", "Novo tipo");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());
}

TEST_F(TipoAjusteTest, CodigoSoDeBrancosERecusadoEOCodigoDevolvidoEAparado)
{
    clica("cmdAdiciona");
    digita("txtCodInt", "  ");
    digita("txtDescricao", "Brancos");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "É necessário digitar o Código Interno.");
    // Three rows means the blank code added nothing to the rows the setup loads.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_TIPO_AJUSTE"), 3);

    // A code typed with a blank before it is kept without it, so the search finds it.
    digita("txtCodInt", " B");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(linha("SELECT TA_Descricao FROM CNC_TIPO_AJUSTE WHERE TA_Codigo = 'B'"), "Brancos");
    // Column 0 of the search grid holds the code, so the trimmed code B is found.
    ui.onModal([&](QDialog& busca) { escolheNaGrade(busca, "dgTA", 0, "B"); });
    clica("cmdLocalizar");
    EXPECT_EQ(form->intModo, 2);
    EXPECT_EQ(w<QLineEdit>("txtDescricao")->text(), "Brancos");
}

TEST_F(TipoAjusteTest, ListaVaziaFechaABuscaComAviso)
{
    // Both tables are emptied, reasons first, so the search has no type to list.
    exec("DELETE FROM CNC_MOTIVO_AJUSTE");
    exec("DELETE FROM CNC_TIPO_AJUSTE");
    ui.answer(ui::Answer::Ok);
    clica("cmdLocalizar");
    EXPECT_EQ(ui.lastBox().text, "Não foram encontrados registros!");
    EXPECT_EQ(form->intModo, 0);
}
