// The external-code register's own rules: locating by the administrator alone, and an
// alteration that moves nothing.

#include "registers/CadastroFixture.h"
#include "support/LinhasCadastrosAdm.h"

#include <QLineEdit>

// Each test opens the external-code form with the register rows already written.
class CodigoExternoTest : public CadastroFixture {
public:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa(linhasCadastrosAdm());
        ASSERT_TRUE(abre("mnuCadAdminExterna"));
    }
};

// B2 has one external code, so Localizar with the administrator alone goes straight to editing. A
// code that matches nothing instead opens the search form listing all three codes.
TEST_F(CodigoExternoTest, AdministradoraComUmCodigoLocalizaComVariosAbreABusca)
{
    escolhe("dcAdmin", "B2");
    clica("cmdLocalizar");
    EXPECT_EQ(form->intModo, 2);
    EXPECT_EQ(w<QLineEdit>("txtCodigoExterno")->text(), "EXT-B2");
    clica("cmdCancelar");

    // Until the first Cancelar the administrator could be chosen; afterwards it is data again.
    EXPECT_FALSE(w("dcAdmin")->isEnabled());
    digita("txtCodigoExterno", "NADA");
    bool abriu = false;
    ui.onModal([&](QDialog& busca) {
        abriu = true;
        EXPECT_EQ(colunaDaGrade(busca, "dgCodExterno", 0).size(), 3);
        // Sair closes the search form without a choice, so the register stays idle in mode 0.
        clica("cmdSair", &busca);
    });
    clica("cmdLocalizar");
    EXPECT_TRUE(abriu) << "a code that matches nothing opens the search form";
    EXPECT_EQ(form->intModo, 0);
}

// Saving X9 with its own administrator is refused as a duplicate code and keeps the form editing.
// Choosing C3 then lets the same save go through.
TEST_F(CodigoExternoTest, AlteracaoSemOutraAdministradoraNaoGrava)
{
    digita("txtCodigoExterno", "X9");
    clica("cmdLocalizar");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "Código Externo já cadastrado na base de dados!");
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Exclamation);
    EXPECT_EQ(form->intModo, 2);
    comandos();
    escolhe("dcAdmin", "C3");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());
    EXPECT_EQ(linha("SELECT Adm_Codigo_Admin FROM CNC_ADMIN_EXTERNA WHERE AExt_Adm_Codigo_Externo = 'X9'"), "C3");
}
