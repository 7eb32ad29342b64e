// The configuration-parameter register's own rules: the version row and text that is no
// number never saved, the identification quoted only in the change, a Null value shown
// empty, and the ids read through the cached reader that change only after a restart.

#include "registers/CadastroFixture.h"
#include "support/LinhasCadastrosLojas.h"

#include "shell/funcs/Configuracao.h"

#include <QLineEdit>
#include <QTest>

namespace {

class ConfiguracoesTest : public CadastroFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa(linhasCadastrosLojas());
        ASSERT_TRUE(abre("MnuCadConfiguracoes", GetParam()));
    }
};

} // namespace

TEST_P(ConfiguracoesTest, IdentificacaoSoDeDigitosENuncaAVersao)
{
    auto* ident = w<QLineEdit>("txtIdent");
    ident->setFocus();
    QTest::keyClicks(ident, "1a-2");
    EXPECT_EQ(ident->text(), "12") << "only digits can be typed";
    QTest::keyClick(ident, Qt::Key_Backspace);
    EXPECT_EQ(ident->text(), "1");

    clica("cmdAdiciona");
    digita("txtIdent", "99999");
    digita("txtNome", "Versao nova");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "Identificação Inválida.");
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());

    // Text pasted into the box that is no number: a notice, no command.
    ident->setText("7x");
    comandos();
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "A identificação da Configuração deve ser um número.");
    EXPECT_TRUE(comandos().isEmpty());

    // 00012 is the identification 12; the name is checked first.
    digita("txtIdent", "00012");
    digita("txtNome", "Tentativas de Login");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "Já existe uma Configuração com esse Nome!");
    EXPECT_EQ(ident->selectedText(), "00012") << "the identification is selected after either warning";
    digita("txtNome", "Outra");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "Já existe uma Configuração com essa Identificação!");
}

TEST_P(ConfiguracoesTest, ComandosValorNuloEIdsLidosUmaVezPorExecucao)
{
    EXPECT_EQ(fnLerConfig(13), "S"); // read once by the menu, kept until the program ends
    exec("UPDATE CNC_CONFIG SET Valor_Config = NULL WHERE Tipo_Config = 13");
    digita("txtIdent", "13");
    clica("cmdLocalizar");
    EXPECT_TRUE(w<QLineEdit>("txtValor")->text().isEmpty()) << "a Null value shows as an empty box";
    EXPECT_FALSE(w<QLineEdit>("txtIdent")->isEnabled());
    digita("txtValor", "N");
    comandos();
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());
    EXPECT_EQ(comandos().value(0),
              "SP_CNC_CONFIG_ALT '13', 'Conciliacao por Lote', 'N', 'Raizu', '01/03/2024 08:00:00'");
    EXPECT_EQ(fnLerConfig(13), "S") << "the running client sees the change only after a restart";
    sbLimpaCacheConfig();
    EXPECT_EQ(fnLerConfig(13), "N");

    clica("cmdAdiciona");
    digita("txtIdent", "0100");
    digita("txtNome", "Empresa");
    ui.answer(ui::Answer::Ok);
    comandos();
    clica("cmdSalvar");
    EXPECT_TRUE(comandos().contains("SP_CNC_CONFIG_INC 100, 'Empresa', '', 'Raizu'"));

    digita("txtIdent", "100");
    clica("cmdLocalizar");
    ui.answer(ui::Answer::Yes);
    comandos();
    clica("cmdExcluir");
    EXPECT_EQ(comandos(), QStringList({"SP_CNC_CONFIG_EXC 100"}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_CONFIG WHERE Tipo_Config = 100"), 0);
}

INSTANTIATE_TEST_SUITE_P(Dialetos, ConfiguracoesTest, testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
