// The justification register: located only through its list, written without login nor
// timestamp, and a change that finds its row gone says so.

#include "registers/CadastroFixture.h"
#include "support/LinhasCadastrosLojas.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// A fixture parameterized by a dialect name, like the other register tests; SetUp seeds a "Cliente
// desistiu" row that the tests below choose and count.
class JustificativasTest : public CadastroFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa(linhasCadastrosLojas());
        ASSERT_TRUE(abre("mnuJust", GetParam()));
    }
    // Queues a handler that picks the grid row whose first column equals texto, then clicks
    // Localizar. The list is modal, so the handler must be queued before the click.
    void escolheNaLista(const QString& texto)
    {
        ui.onModal([this, texto](QDialog& lista) {
            EXPECT_EQ(lista.windowTitle(), "Listagem - Justificativas");
            escolheNaGrade(lista, "dgListagem", 0, texto);
        });
        clica("cmdLocalizar");
    }
};

} // namespace

TEST_P(JustificativasTest, IncluiAlteraEExcluiPelaLista)
{
    // The description box stays disabled until Adiciona or a locate.
    EXPECT_FALSE(w<QLineEdit>("txtJust")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("cmdImprime")->isVisible()) << "the register prints nothing";
    clica("cmdAdiciona");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    // Saving an empty description during inclusion is refused with this box and no write.
    EXPECT_EQ(ui.lastBox().text, "Você deve preencher a descrição!");
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());

    // No duplicate check; a quote inside the text reaches the database as typed.
    digita("txtJust", "Cliente desistiu");
    // The same text as the seeded row is accepted, since there is no duplicate check.
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    // An inclusion returns the form to mode 0, so the next one needs Adiciona again.
    EXPECT_EQ(form->intModo, 0) << "each inclusion ends idle";
    clica("cmdAdiciona");
    digita("txtJust", "Erro d'operador");
    ui.answer(ui::Answer::Ok);
    comandos();
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O registro foi incluído com sucesso!");
    // The quote is doubled inside the procedure's string literal, and the stored text keeps a
    // single quote, as the lookup below finds it.
    EXPECT_EQ(comandos(), QStringList({"SP_CNC_JUSTIFICATIVAS_INC 'Erro d''operador'"}));
    // The count of 2 is the seeded row plus the one just added with the same text.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_JUSTIFICATIVA WHERE just_desc = 'Cliente desistiu'"), 2);

    escolheNaLista("Erro d'operador");
    ASSERT_EQ(form->intModo, 2);
    // The code is read from the table so the expected alteration and exclusion commands can be
    // built from it.
    const int codigo = conta("SELECT just_codigo FROM CNC_JUSTIFICATIVA WHERE just_desc = 'Erro d''operador'");
    digita("txtJust", "Erro do operador");
    ui.answer(ui::Answer::Ok);
    comandos();
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(comandos().value(0), QStringLiteral("SP_CNC_JUSTIFICATIVAS_ALT %1, 'Erro do operador'").arg(codigo));

    escolheNaLista("Erro do operador");
    // Answering No leaves the row in place; the Yes below sends the exclusion.
    ui.answer(ui::Answer::No);
    clica("cmdExcluir");
    EXPECT_EQ(ui.lastBox().text, "Deseja realmente excluir esse registro?");
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());
    ui.answer(ui::Answer::Yes);
    comandos();
    clica("cmdExcluir");
    EXPECT_EQ(comandos().value(0), QStringLiteral("sp_CNC_Justificativas_exc %1").arg(codigo));
    // The two "Cliente desistiu" rows remain.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_JUSTIFICATIVA"), 2);
    EXPECT_EQ(form->intModo, 0);
}

TEST_P(JustificativasTest, LinhaSumidaNoMeioTempo)
{
    // Chosen, then deleted by someone else before the change: the change says so.
    escolheNaLista("Cliente desistiu");
    // Removes every row, including the one shown in the form.
    exec("DELETE FROM CNC_JUSTIFICATIVA");
    digita("txtJust", "Outro texto");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text,
              "Não foi possível alterar o registro, o registro pode ter sido excluído por outro usuário!");
    // A failed alteration also sends the form back to mode 0.
    EXPECT_EQ(form->intModo, 0);

    // An empty register: the list says so and closes; the form stays idle.
    ui.answer(ui::Answer::Ok);
    // With the table empty, Localizar shows a notice instead of the list.
    clica("cmdLocalizar");
    EXPECT_EQ(ui.lastBox().text, "Nenhum registro cadastrado!");
    EXPECT_EQ(form->intModo, 0);
}

TEST_P(JustificativasTest, EscolhidaEExcluidaAntesDeLocalizar)
{
    ui.answer(ui::Answer::Ok);
    // The rows go while the list is still open, so the grid still offers the row but loading it
    // finds nothing.
    ui.onModal([this](QDialog& lista) {
        exec("DELETE FROM CNC_JUSTIFICATIVA");
        escolheNaGrade(lista, "dgListagem", 0, "Cliente desistiu");
    });
    clica("cmdLocalizar");
    // The text must match character for character, \r\n included.
    EXPECT_EQ(ui.lastBox().text, "Não foi possível localizar o regisro!\r\nEle pode ter sido excluído por outro usuário.");
    EXPECT_EQ(form->intModo, 0);
}

INSTANTIATE_TEST_SUITE_P(Dialetos, JustificativasTest, testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
