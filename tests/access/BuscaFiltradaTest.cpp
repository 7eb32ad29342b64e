// The search form with filters of the register-form pattern, over the option list: a
// combo of options filters the list by parent option.

#include "AcessoFixture.h"

#include "access/cneOpcaoMenu.h"
#include "shell/cadastro/FormBusca.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/UiScript.h"

#include <QPushButton>
#include <QTest>

// Adds nothing to AcessoFixture; each test gets the fresh database and recorded commands.
class BuscaFiltradaTest : public AcessoFixture {};

TEST_F(BuscaFiltradaTest, FiltraReleAvisaQuandoVazioELimpa)
{
    cadastro::ConfigBusca c;
    c.objectName = "frm_Cad_Teste_2";
    c.caption = "Localizar";
    c.grade = "dgTeste";
    c.colunas = {{"Código", "Cod_Opcao_Menu"}, {"Descrição", "Descr_Acesso"}};
    c.camposChave = {"Cod_Opcao_Menu", "Descr_Acesso"};
    // listar is called again on each search, so rows added after the form opened do show.
    c.listar = [] { return cneOpcaoMenu().Consultar(QString()); };
    cadastro::FiltroBusca pai;
    pai.objectName = "dcPai";
    pai.rotulo = "Superior:";
    // The combo lists options by Descr_Acesso, binds Cod_Opcao_Menu, and filters the grid on its
    // Opcao_Menu_Pai column.
    pai.listar = [] { return cneOpcaoMenu().Consultar(QString()); };
    pai.campoLista = "Descr_Acesso";
    pai.campoVinculo = "Cod_Opcao_Menu";
    pai.coluna = "Opcao_Menu_Pai";
    c.filtros = {pai};
    QStringList escolhida;
    cadastro::FormBusca busca(c, [&](const QStringList& chave) { escolhida = chave; });
    // Counted before the insert below, so the unfiltered list later has todas + 1 rows.
    const int todas = scalar("SELECT COUNT(*) FROM FJX_OPCAO_MENU").toInt();

    UiScript ui;
    ui.onModal([&](QDialog& form) {
        auto* combo = form.findChild<ComboDados*>("dcPai");
        auto* grade = form.findChild<GradeDados*>("dgTeste");
        auto* localizar = form.findChild<QPushButton*>("cmdLocalizar");
        auto* selecionar = form.findChild<QPushButton*>("cmdSelecionar");
        ASSERT_TRUE(combo && grade && localizar && selecionar);
        // The form opens unfiltered, with every option listed.
        EXPECT_EQ(grade->model()->rowCount(), todas);

        // The security menu's children, read again from the database: a row added meanwhile shows.
        exec("INSERT INTO FJX_OPCAO_MENU (Codigo_Opcao_Menu, Opcao_Menu_Pai, Descricao_Acesso) "
             "VALUES (2440, 2400, 'Nova de segurança')");
        combo->setBoundText("2400");
        QTest::mouseClick(localizar, Qt::LeftButton);
        // Four rows: three children of 2400 that existed already, plus 2440 inserted after the
        // form opened.
        EXPECT_EQ(grade->model()->rowCount(), 4);
        EXPECT_TRUE(selecionar->isEnabled());

        // A parent without children: the notice, and nothing to select.
        ui.answer(ui::Answer::Ok);
        combo->setBoundText("2410");
        QTest::mouseClick(localizar, Qt::LeftButton);
        EXPECT_EQ(ui.lastBox().text, "Nenhum registro foi encontrado!");
        // After an empty result, both the selection button and the grid are disabled.
        EXPECT_FALSE(selecionar->isEnabled());
        EXPECT_FALSE(grade->isEnabled());

        // Limpar brings the whole list back.
        QTest::mouseClick(form.findChild<QPushButton*>("cmdLimpar"), Qt::LeftButton);
        EXPECT_EQ(combo->boundText(), "");
        // The inserted 2440 now shows in the whole list.
        EXPECT_EQ(grade->model()->rowCount(), todas + 1);
        EXPECT_TRUE(selecionar->isEnabled());

        // Selecting hands the current row's key fields to the callback and ends the modal form.
        QTest::mouseClick(selecionar, Qt::LeftButton);
    });
    busca.exibir();
    EXPECT_EQ(escolhida, (QStringList{"1000", "Sistema"})) << "the current row's key fields, in key order";
}

// An empty list shows its notice before any modal form and never calls the callback.
TEST_F(BuscaFiltradaTest, ListaVaziaComAvisoFechaSemEscolha)
{
    cadastro::ConfigBusca c;
    c.objectName = "frm_Cad_Teste_2";
    c.grade = "dgTeste";
    c.colunas = {{"Código", "Cod_Opcao_Menu"}};
    c.camposChave = {"Cod_Opcao_Menu"};
    c.listar = [] { return cneOpcaoMenu().Consultar("404"); };
    // Without avisoVazio the first test shows "Nenhum registro foi encontrado!"; here the
    // configured text is used instead.
    c.avisoVazio = "Não foram encontrados registros!";
    bool escolheu = false;
    cadastro::FormBusca busca(c, [&](const QStringList&) { escolheu = true; });
    UiScript ui;
    ui.answer(ui::Answer::Ok);
    busca.exibir(); // no modal form is shown
    EXPECT_EQ(ui.lastBox().text, "Não foram encontrados registros!");
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());
    EXPECT_FALSE(escolheu);
}
