// The processed-files inquiry as the user drives it from the menu: the search, the lists
// of both tabs, the file's detail, Limpar, and what stays balanced when things fail.

#include "dbengine/FailureHook.h"
#include "files/ArquivosFixture.h"
#include "files/SelecaoArqProc.h"
#include "files/frmArqProc.h"
#include "files/frmArqProc_Det.h"
#include "files/frmLogDescartes.h"
#include "shell/LoginState.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/CancelaProgresso.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class frmArqProcTest : public ArquivosFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ArquivosFixture::SetUp();
        entra(QStringLiteral("Raizu"), GetParam());
        form = abreConsulta();
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override
    {
        dbengine::FailureHook::clear();
        ArquivosFixture::TearDown();
    }

    QString painel(int n) const { return campo<QLabel>(form, n == 1 ? "stBarPainel1" : "stBarPainel2")->text(); }
    void selecionaLinha(const char* grade, int linha)
    {
        auto* g = campo<GradeDados>(form, grade);
        g->setCurrentIndex(g->modelo()->index(linha, 0));
    }

    frmArqProc* form = nullptr;
};

} // namespace

TEST_P(frmArqProcTest, SearchListsTheFilesAndTheMissingOnes)
{
    EXPECT_EQ(giFormsAbertos, 1);
    EXPECT_FALSE(campo<QPushButton>(form, "cmdSelecionar")->isEnabled());
    // A header click before any search does nothing.
    campo<GradeDados>(form, "dgCons")->horizontalHeader()->sectionClicked(0);
    EXPECT_TRUE(ui.boxes().empty());

    escolhe(form, "dcOrigem", QStringLiteral("Vendas Lojas"));
    escolhe(form, "dcLojas", QStringLiteral("Matriz"));
    periodo(form, QDate(2024, 3, 10), QDate(2024, 3, 15));
    clica(form, "cmdLocalizar");
    // The store and its hierarchy: the inactive store's file too.
    QStringList lojas = linhasGrade(form, "dgCons");
    lojas.sort();
    EXPECT_EQ(lojas.size(), 3) << lojas.join(u'\n').toStdString();
    EXPECT_TRUE(lojas.join(u'\n').contains(QStringLiteral("Vendas Lojas|Filial Fechada|11/03/2024|12/03/2024 01:00:00|Em Processamento|N")));
    EXPECT_EQ(painel(1), QStringLiteral("Total de Arquivos Processados: 3"));
    EXPECT_EQ(painel(2), QStringLiteral("Total de Arquivos não processados: 6"));
    EXPECT_EQ(linhasGrade(form, "dgDatas").first(), QStringLiteral("Vendas Lojas|Matriz|10/03/2024 10:30:00"));
    EXPECT_EQ(campo<QTabWidget>(form, "tabLista")->currentIndex(), 0);
    EXPECT_TRUE(campo<QPushButton>(form, "cmdSelecionar")->isEnabled());

    // "Inativa" alone: the inactive store's file.
    escolhe(form, "dcLojas", QString());
    escolhe(form, "dcSituacao", QStringLiteral("Inativa"));
    clica(form, "cmdLocalizar");
    EXPECT_EQ(linhasGrade(form, "dgCons").size(), 1);

    // Nothing processed but expected files missing: the second tab, no message.
    escolhe(form, "dcSituacao", QString());
    escolhe(form, "dcOrigem", QStringLiteral("Vendas Adm"));
    periodo(form, QDate(2024, 3, 14), QDate(2024, 3, 15));
    clica(form, "cmdLocalizar");
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(painel(1), QStringLiteral("Total de Arquivos Processados: 0"));
    EXPECT_EQ(campo<QTabWidget>(form, "tabLista")->currentIndex(), 1);
    EXPECT_EQ(linhasGrade(form, "dgDatas"), (QStringList{QStringLiteral("Vendas Adm||14/03/2024"), QStringLiteral("Vendas Adm||15/03/2024")}));
    ui.answer(ui::Answer::Ok);
    clica(form, "cmdSelecionar");
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não há nenhum registro selecionado!"));

    // A start after the end: both lists empty, and the status bar under the box no longer
    // says the search runs.
    periodo(form, QDate(2024, 3, 15), QDate(2024, 3, 14));
    QString paineisSobACaixa;
    ui.onEveryBox([&](const ui::Message&) { paineisSobACaixa = painel(1) + u'|' + painel(2); });
    ui.answer(ui::Answer::Ok);
    clica(form, "cmdLocalizar");
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Nenhum Registro foi encontrado!"));
    EXPECT_EQ(paineisSobACaixa, QStringLiteral("Nenhum registro encontrado!|"));
    ui.onEveryBox({});
    EXPECT_EQ(painel(1), QStringLiteral("Nenhum registro encontrado!"));
    EXPECT_FALSE(campo<QPushButton>(form, "cmdSelecionar")->isEnabled());

    // No origin and no period: every file, and panel 2 says why nothing is expected.
    escolhe(form, "dcOrigem", QString());
    campo<QCheckBox>(form, "chkIntervalo")->setChecked(false);
    clica(form, "cmdLocalizar");
    EXPECT_EQ(linhasGrade(form, "dgCons").size(), 6);
    EXPECT_EQ(painel(2), QStringLiteral("Selecione uma Origem para listar os arquivos não processados!"));
}

TEST_P(frmArqProcTest, LimparLeavesNothingToSelect)
{
    campo<QCheckBox>(form, "chkIntervalo")->setChecked(false);
    clica(form, "cmdLocalizar");
    selecionaLinha("dgCons", 0);
    clica(form, "cmdLimpar");
    EXPECT_TRUE(ui.boxes().empty()) << "Limpar never shows a message";
    EXPECT_TRUE(linhasGrade(form, "dgCons").isEmpty());
    EXPECT_FALSE(campo<QPushButton>(form, "cmdSelecionar")->isEnabled());
    EXPECT_TRUE(campo<QCheckBox>(form, "chkIntervalo")->isChecked());
    EXPECT_EQ(painel(1), QString());
    // A double click on what is left opens nothing.
    campo<GradeDados>(form, "dgCons")->doubleClicked(QModelIndex());
    EXPECT_TRUE(ui.boxes().empty());
}

// Enter searches and Esc closes the window, from whichever box the user is in.
TEST_P(frmArqProcTest, EnterSearchesAndEscCloses)
{
    campo<QCheckBox>(form, "chkIntervalo")->setChecked(false);
    QTest::keyClick(campo<QCheckBox>(form, "chkIntervalo"), Qt::Key_Return);
    EXPECT_EQ(linhasGrade(form, "dgCons").size(), 6);
    EXPECT_EQ(painel(1), QStringLiteral("Total de Arquivos Processados: 6"));
    QTest::keyClick(campo<GradeDados>(form, "dgCons"), Qt::Key_Escape);
    JanelaPrincipal::processa();
    EXPECT_EQ(giFormsAbertos, 0);
}

// An origin chosen from the keyboard: the list opened with F4 or Alt+Down, moved and closed
// with Enter only chooses; the next Enter, with the list closed, searches with it.
TEST_P(frmArqProcTest, EnterAfterAKeyboardChoiceSearches)
{
    campo<QCheckBox>(form, "chkIntervalo")->setChecked(false);
    auto* origem = campo<ComboDados>(form, "dcOrigem");
    const int vendasLojas = origem->findText(QStringLiteral("Vendas Lojas"));
    ASSERT_GE(vendasLojas, 1);
    const struct {
        Qt::Key abre;
        Qt::KeyboardModifiers modificador;
        Qt::Key escolhe;
    } casos[] = {{Qt::Key_F4, Qt::NoModifier, Qt::Key_Return}, {Qt::Key_Down, Qt::AltModifier, Qt::Key_Enter}};
    for (const auto& caso : casos) {
        origem->setFocus();
        QTest::keyClick(origem, caso.abre, caso.modificador);
        ASSERT_TRUE(origem->view()->isVisible());
        QAbstractItemView* lista = origem->view();
        for (int passo = 0; passo <= vendasLojas && lista->currentIndex().row() != vendasLojas; ++passo)
            QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, caso.escolhe);
        EXPECT_FALSE(origem->view()->isVisible());
        EXPECT_EQ(origem->currentText(), QStringLiteral("Vendas Lojas"));
        EXPECT_TRUE(linhasGrade(form, "dgCons").isEmpty()) << "choosing searched as well";

        QTest::keyClick(origem, caso.escolhe);
        const QStringList linhas = linhasGrade(form, "dgCons");
        EXPECT_EQ(linhas.size(), 4);
        EXPECT_EQ(linhas.filter(QStringLiteral("Vendas Lojas|")).size(), 4) << linhas.join(u'\n').toStdString();
        clica(form, "cmdLimpar");
        campo<QCheckBox>(form, "chkIntervalo")->setChecked(false);
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_P(frmArqProcTest, SelecionarOpensTheFileAndItsLog)
{
    campo<QCheckBox>(form, "chkIntervalo")->setChecked(false);
    escolhe(form, "dcOrigem", QStringLiteral("Vendas Adm"));
    clica(form, "cmdLocalizar");
    campo<GradeDados>(form, "dgCons")->horizontalHeader()->sectionClicked(2);
    selecionaLinha("dgCons", 0);
    QStringList caixas;
    std::array<bool, kFontesLog> flags{};
    ui.onModal([&](QDialog& detalhe) {
        for (const char* nome : {"txtNomeArq", "txtDataEntrada", "txtDataMov", "txtNomeOrigem", "txtNomeLoja", "txtSeq",
                                 "txtArqsProc", "txtArqsDesc", "txtStatus"})
            caixas << caixa(&detalhe, nome);
        ui.onModal([&](QDialog& lista) {
            for (int f = 0; f < kFontesLog; ++f)
                flags[std::size_t(f)] = fnFlagLog(FonteLog(f));
            EXPECT_EQ(qobject_cast<frmLogDescartes*>(&lista)->letra(), QStringLiteral("G")) << "the errors tab first";
        });
        clica(&detalhe, "cmdLog");
    });
    clica(form, "cmdSelecionar");
    // The chain's file belongs to no store: its store box is empty, and the rest shows.
    EXPECT_EQ(caixas, (QStringList{"AD_20240311.TXT", "12/03/2024 02:00:00", "11/03/2024", "Vendas Adm", "", "1", "100", "5",
                                   "Processado com Erros"}));
    EXPECT_EQ(flags, (std::array<bool, kFontesLog>{true, true, true, true, true}));
    EXPECT_FALSE(grsLogTransacoes) << "the result sets are released when the list returns";
    EXPECT_EQ(gsAProcOrigem, QStringLiteral("AD"));
    EXPECT_EQ(gdAProcDataMov, QDateTime(QDate(2024, 3, 11), QTime(0, 0)));

    // A file with nothing logged says so and opens nothing; the key of a vanished file
    // shows no detail at all.
    selecionaLinha("dgCons", 1);
    ui.onModal([&](QDialog& detalhe) {
        ui.answer(ui::Answer::Ok);
        clica(&detalhe, "cmdLog");
    });
    clica(form, "cmdSelecionar");
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não há ocorrências neste processamento!"));
    exec(QStringLiteral("DELETE FROM CNC_ARQUIVOS_PROCESSADOS WHERE AProc_Id = 2"));
    clica(form, "cmdSelecionar");
    EXPECT_EQ(ui.boxes().size(), 1u);

    // Log clears the key before the filter opens.
    ui.onModal([](QDialog& filtro) { EXPECT_EQ(filtro.objectName(), QStringLiteral("frmFiltroLog")); });
    clica(form, "cmdLog");
    EXPECT_EQ(gsAProcOrigem, QString());
    EXPECT_EQ(gdAProcDataMov, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

// A search the user cancels is said so, without an error box, and leaves no earlier list
// under the new filters; the next search runs as before.
TEST_P(frmArqProcTest, ACancelledSearchSaysSoAndLeavesNoEarlierList)
{
    escolhe(form, "dcOrigem", QStringLiteral("Vendas Lojas"));
    periodo(form, QDate(2024, 3, 10), QDate(2024, 3, 15));
    clica(form, "cmdLocalizar");
    const qsizetype arquivos = linhasGrade(form, "dgCons").size();
    ASSERT_GT(arquivos, 0);
    ASSERT_FALSE(linhasGrade(form, "dgDatas").isEmpty());

    // Two hundred copies of each file, so that the search takes a while.
    const QString colunas =
        scalar(QStringLiteral("SELECT group_concat(name) FROM pragma_table_info('CNC_ARQUIVOS_PROCESSADOS')")).toString();
    QString valores = colunas;
    valores.replace(QStringLiteral("AProc_Id"), QStringLiteral("AProc_Id + 1000 * n.i"))
        .replace(QStringLiteral("AProc_Num_Seq_Proc"), QStringLiteral("AProc_Num_Seq_Proc + 1000 * n.i"));
    exec(QStringLiteral("INSERT INTO CNC_ARQUIVOS_PROCESSADOS (%1) SELECT %2 FROM CNC_ARQUIVOS_PROCESSADOS, (WITH c(i) AS "
                        "(SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 200) SELECT i FROM c) n")
             .arg(colunas, valores));
    {
        const CancelaProgresso cancela;
        escolhe(form, "dcOrigem", QString());
        campo<QCheckBox>(form, "chkIntervalo")->setChecked(false);
        ui.answer(ui::Answer::Ok);
        clica(form, "cmdLocalizar");
        ASSERT_TRUE(cancela.cancelou());
    }
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Consulta cancelada."));
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Information);
    EXPECT_TRUE(linhasGrade(form, "dgCons").isEmpty());
    EXPECT_TRUE(linhasGrade(form, "dgDatas").isEmpty());
    EXPECT_FALSE(campo<QPushButton>(form, "cmdSelecionar")->isEnabled());

    // An error after it is an error again, and a search not cancelled lists every copy.
    escolhe(form, "dcOrigem", QStringLiteral("Vendas Lojas"));
    campo<QCheckBox>(form, "chkIntervalo")->setChecked(true);
    dbengine::FailureHook::failNext(QStringLiteral("CNC_CONS_ARQUIVOS_NAO_PROC"));
    ui.answer(ui::Answer::Ok);
    clica(form, "cmdLocalizar");
    EXPECT_EQ(ui.lastBox().title, QStringLiteral("Erro"));
    clica(form, "cmdLocalizar");
    EXPECT_EQ(linhasGrade(form, "dgCons").size(), arquivos * 201);
}

TEST_P(frmArqProcTest, FailuresShowTheErrorBoxAndKeepTheCountBalanced)
{
    // A detail's log read that fails releases what it read.
    campo<QCheckBox>(form, "chkIntervalo")->setChecked(false);
    escolhe(form, "dcOrigem", QStringLiteral("Vendas Adm"));
    clica(form, "cmdLocalizar");
    selecionaLinha("dgCons", 0);
    ui.onModal([&](QDialog& detalhe) {
        dbengine::FailureHook::failNext(QStringLiteral("CNC_CONS_DESC_AJUSTES"));
        ui.answer(ui::Answer::Ok);
        clica(&detalhe, "cmdLog");
    });
    clica(form, "cmdSelecionar");
    EXPECT_TRUE(ui.lastBox().text.startsWith(QStringLiteral("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.")));
    EXPECT_FALSE(grsLogTransacoes);

    // A detail whose load fails shows the error box, then the window with what it read.
    dbengine::FailureHook::failNext(QStringLiteral("CNC_CONS_APROC_GRID"));
    ui.answer(ui::Answer::Ok);
    bool aberto = false;
    ui.onModal([&](QDialog& detalhe) {
        aberto = true;
        EXPECT_EQ(ui.lastBox().title, QStringLiteral("Erro"));
        EXPECT_EQ(caixa(&detalhe, "txtNomeArq"), QString());
    });
    clica(form, "cmdSelecionar");
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(ui.lastBox().text.startsWith(QStringLiteral("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.")));

    // A search that fails in the missing-files list keeps the processed list, and its status
    // bar no longer says that it is under way.
    dbengine::FailureHook::failNext(QStringLiteral("CNC_CONS_ARQUIVOS_NAO_PROC"));
    campo<QCheckBox>(form, "chkIntervalo")->setChecked(true);
    ui.answer(ui::Answer::Ok);
    clica(form, "cmdLocalizar");
    EXPECT_EQ(ui.lastBox().title, QStringLiteral("Erro"));
    EXPECT_EQ(painel(1), QString());

    // A load that fails still counts the window once, and closing it takes it off.
    principal->janelas().first()->close();
    JanelaPrincipal::processa();
    EXPECT_EQ(giFormsAbertos, 0);
    dbengine::FailureHook::failNext(QStringLiteral("CNC_CONS_LOJA"));
    ui.answer(ui::Answer::Ok);
    form = abreConsulta();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(ui.lastBox().title, QStringLiteral("Erro"));
    EXPECT_EQ(giFormsAbertos, 1);
    principal->janelas().first()->close();
    JanelaPrincipal::processa();
    EXPECT_EQ(giFormsAbertos, 0);
}

INSTANTIATE_TEST_SUITE_P(Dialetos, frmArqProcTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
