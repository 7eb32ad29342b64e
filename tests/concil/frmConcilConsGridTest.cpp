/*
 * Tests the grid dialog that lists reconciliation rows. Each test runs a query on the shared
 * connection, passes the result to sbAbreListaConcil, and drives the modal dialog from a callback
 * queued with script.onModal before the open call, because the open blocks until the dialog
 * closes. The helpers find the grid by the object name "dgCons" and press rows, column titles and
 * buttons with QTest mouse events at the centres of cells or sections. Globals such as
 * frmConcilConsGrid::bReload, gbVisaoParcela, grsConcilSel and gsArqExportacao are set before each
 * opening and checked inside the driver or after it returns.
 */
#include "concil/ConcilFixture.h"
#include "concil/ConsultaConcil.h"
#include "concil/frmConcilConsGrid.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/GradeDados.h"
#include "support/QtPrinters.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

namespace {

const QString kNenhumSelecionado = QStringLiteral("Não há nenhum registro selecionado!");

// The list's rows as the inquiry reads them for the superuser, or under a condition.
QString sqlLista(const QString& condicao = {})
{
    // A condition is spliced in by replacing every " ORDER BY" with " WHERE <condição> ORDER BY".
    // For example, "Conc_NSU_Admin = 0" gives "... WHERE Conc_NSU_Admin = 0 ORDER BY ...". An
    // empty condition returns the generated SQL unchanged.
    const QString sql = sqlConcil({}, {QStringLiteral("Raizu"), true, true, {}, {}}, fnStrConexao(gsSistema, false));
    return condicao.isEmpty() ? sql : QString(sql).replace(QStringLiteral(" ORDER BY"), QStringLiteral(" WHERE ") + condicao + QStringLiteral(" ORDER BY"));
}

GradeDados* grade(QDialog& lista)
{
    // The lookup is by object name, so every helper below assumes the dialog it gets is the list
    // and that the grid exists.
    return lista.findChild<GradeDados*>(QStringLiteral("dgCons"));
}

QStringList coluna(QDialog& lista, int c)
{
    // Cell texts are trimmed so that padded values compare as plain strings. For example, a padded
    // value of " 1001" reads as "1001".
    QStringList textos;
    for (int r = 0; r < grade(lista)->model()->rowCount(); ++r)
        textos << grade(lista)->texto(r, c).trimmed();
    return textos;
}

void clicaLinha(QDialog& lista, int linha, bool duplo = false)
{
    GradeDados* g = grade(lista);
    // The target is the centre of the row's cell in column 1, in viewport coordinates, because the
    // mouse events below are sent to the grid's viewport.
    const QPoint ponto = g->visualRect(g->model()->index(linha, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
    if (duplo) {
        // The second press of a double click: the view reports it on the row it pressed.
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, ponto);
    }
}

void clicaTitulo(QDialog& lista, int c)
{
    QHeaderView* titulos = grade(lista)->horizontalHeader();
    // x is the section's position in the viewport plus half its width, and y is half the header's
    // height, which puts the click at the centre of title c even when the header is scrolled.
    const QPoint ponto(titulos->sectionViewportPosition(c) + titulos->sectionSize(c) / 2, titulos->height() / 2);
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, ponto);
}

void clicaNaLista(QDialog& lista, const char* botao)
{
    auto* b = lista.findChild<QPushButton*>(QLatin1String(botao));
    // A failed ASSERT inside a void helper returns only from the helper. The click is then
    // skipped, and the test records the failure and carries on.
    ASSERT_TRUE(b && b->isEnabled()) << botao;
    QTest::mouseClick(b, Qt::LeftButton);
}

bool habilitado(QDialog& lista, const char* botao)
{
    return lista.findChild<QPushButton*>(QLatin1String(botao))->isEnabled();
}

} // namespace

class ListaTest : public ConcilFixture {
protected:
    void SetUp() override
    {
        ConcilFixture::SetUp();
        // Every test starts as "Raizu", the same login that sqlLista hands to sqlConcil, so the
        // rows opened here are the rows that user's inquiry reads. Tests that need another user
        // call entra again.
        entra(QStringLiteral("Raizu"));
    }

    // Opens the list on the rows as an opener does, over the main window of the logged-in
    // user, and drives it while it is shown.
    void abre(const std::function<void(QDialog&)>& driver, const QString& condicao = {},
              VisaoLista visao = VisaoLista::Transacoes)
    {
        // The driver must be queued before the open call, because the list is shown modally and
        // the script only runs the driver once the dialog appears.
        script.onModal(driver);
        const QString cs = fnStrConexao(gsSistema, false);
        sbAbreListaConcil(goConexao->ExecutarQuerySQL(sqlLista(condicao), cs), QStringLiteral("Listagem - Teste"), visao, nullptr);
    }
};

TEST_F(ListaTest, ShowsTheRowsWithTheirCountAndTotal)
{
    bool aberta = false;
    abre([&](QDialog& d) {
        // This is checked while the dialog is shown, because the registration of the open list is
        // cleared by the time the open call returns.
        aberta = fnListaConcilAberta() == &d;
        EXPECT_EQ(d.windowTitle(), "Listagem - Teste");
        GradeDados* g = grade(d);
        // Titles are compared untrimmed, so their leading spaces, as in "  Valor (R$)", are part
        // of the expected header text.
        const QStringList titulos = {"NSU Admin.", "Administradora", "Loja", "Data", "  Valor (R$)", " #P", " Lj", "Ad", "MV",
                                     "MF", "MB", "LT", "Va", "Tx", "Ve", "Adm", "Loja", "TEF", "EF", "Modalidade"};
        for (int c = 0; c < titulos.size(); ++c)
            EXPECT_EQ(g->model()->headerData(c, Qt::Horizontal).toString(), titulos[c]) << c;
        EXPECT_TRUE(g->isColumnHidden(19)) << "the modality column is only for the modality view";
        // There are 19 expected texts, so the hidden column 19 is never read for the first row.
        const QStringList primeira = {"1001", "Cartão Alfa", "Filial Norte", "5/3/2024", "100,00", "", "C", "C", "00", "", "",
                                      "00", "", "", "", "*", "*", "", ""};
        for (int c = 0; c < primeira.size(); ++c)
            EXPECT_EQ(g->texto(0, c).trimmed(), primeira[c]) << "column " << c;
        EXPECT_EQ(coluna(d, 5), QStringList({"", "", "3"})) << "parcels only on the instalment plan";
        EXPECT_EQ(d.findChild<QLabel*>("stBarPainel1")->text(), "Total de transações: 3");
        // The total sums all three rows opened, with the grid's comma as the decimal separator.
        EXPECT_EQ(d.findChild<QLabel*>("stBarPainel2")->text(), "Valor total: R$ 330,00");
        EXPECT_TRUE(d.findChild<QStatusBar*>("stBar")->isVisible());
        EXPECT_FALSE(d.findChild<QProgressBar*>("pgbProgresso")->isVisible());
    });
    // After the modal returns, the list is unregistered and grsConsulta is released, so nothing
    // from this opening lingers into the next.
    EXPECT_TRUE(aberta);
    EXPECT_EQ(fnListaConcilAberta(), nullptr);
    EXPECT_EQ(grsConsulta, nullptr);
}

TEST_F(ListaTest, SelectHandsTheKeyToTheDetailAndReloadsWhereItWas)
{
    registraSubstituto("frmConcil_Det");
    // Each case gives the row to pick, whether the pick is a double click or a row click plus
    // Selecionar, a stale bReload set before opening, an update run while the detail is shown, and
    // whether the detail raises bReload. It then gives the NSUs, the 1-based position and the LT
    // column expected once the detail closes.
    const struct {
        const char* nome;
        int linha;
        bool duploClique;
        bool reloadAntes; // a flag some form left while no list was open
        const char* mudanca;
        bool marcaReload;
        QStringList nsus;
        int posicao;
        QStringList lt;
    } casos[] = {
        {"changed row stays current", 1, false, false, "UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Loja_Tef = 'CM' WHERE Conc_Id = 3",
         true, {"1001", "-5", "1002"}, 2, {"00", "CM", ""}},
        {"row gone: the last row left", 2, true, false,
         "UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Admin_Mov_Vendas = 'CM' WHERE Conc_Id = 2", true, {"1001", "-5"}, 2,
         {"00", ""}},
        {"no flag, no reload", 0, false, true, "UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Loja_Tef = 'CM' WHERE Conc_Id = 3",
         false, {"1001", "-5", "1002"}, 1, {"00", "", ""}},
    };
    for (const auto& caso : casos) {
        // Every case restarts from the same data: Conc_Id 1 holds '00' in both columns, Conc_Id 2
        // holds 'DV' in Admin_Mov_Vendas, and all else is blank. Under the list's condition
        // (Admin_Mov_Vendas not 'CM'), all three rows show.
        exec("UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Loja_Tef = CASE Conc_Id WHEN 1 THEN '00' ELSE '  ' END, "
             "CSint_Conc_Admin_Mov_Vendas = CASE Conc_Id WHEN 1 THEN '00' WHEN 2 THEN 'DV' ELSE '  ' END");
        // The third case sets the flag before opening and leaves it unset in the detail. Its LT
        // column stays {"00","",""} despite the update, so a flag left from before the opening
        // does not cause a reload.
        frmConcilConsGrid::bReload = caso.reloadAntes;
        abre(
            [&](QDialog& d) {
                script.onModal([&](QDialog& detalhe) {
                    EXPECT_EQ(detalhe.objectName(), "frmConcil_Det");
                    if (caso.linha == 1) {
                        // The key is checked only for row 1, the row with NSU "-5". The detail
                        // finds NSU, administrator code, date and parcel count in these globals.
                        EXPECT_EQ(gsNSUAdm, "-5");
                        EXPECT_EQ(gsCodAdm, "02");
                        EXPECT_EQ(gdDataSelecao, QDateTime(QDate(2024, 3, 5), QTime(12, 0, 30)));
                        EXPECT_EQ(gsNumParcelas, "1");
                    }
                    exec(caso.mudanca);
                    frmConcilConsGrid::bReload = caso.marcaReload;
                });
                // In case 2 the picked row, NSU "1002", is set to 'CM' and so falls out of the
                // condition on reload. Two rows remain and position 2, the last one, becomes
                // current.
                clicaLinha(d, caso.linha, caso.duploClique);
                if (!caso.duploClique)
                    clicaNaLista(d, "cmdSelecionar");
                EXPECT_EQ(coluna(d, 0), caso.nsus) << caso.nome;
                // absolutePosition counts from 1 while the view's row counts from 0, hence posicao
                // - 1. In case 1, position 2 is row 1, the changed row.
                EXPECT_EQ(grade(d)->dataSource()->absolutePosition(), caso.posicao) << caso.nome;
                EXPECT_EQ(grade(d)->currentIndex().row(), caso.posicao - 1) << caso.nome;
                EXPECT_EQ(coluna(d, 11), caso.lt) << caso.nome;
                // The count label keeps the count from the opening even when a reload drops a row,
                // as in case 2.
                EXPECT_EQ(d.findChild<QLabel*>("stBarPainel1")->text(), "Total de transações: 3") << "the count of the opening";
                EXPECT_FALSE(frmConcilConsGrid::bReload);
            },
            "RTRIM(Conc_Admin_Mov_Vendas) <> 'CM'");
    }
    // No case raises a message box, not even for the row that vanished.
    EXPECT_TRUE(script.boxes().empty());
}

TEST_F(ListaTest, ButtonsWaitForTheirFormsToBeRegistered)
{
    // A program without the forms that the list's buttons lead to.
    sbLimpaRegistroForms();
    abre([&](QDialog& d) {
        EXPECT_FALSE(habilitado(d, "cmdSelecionar"));
        EXPECT_FALSE(habilitado(d, "cmdConciliar"));
        // Export stays enabled even with no forms registered, unlike the buttons that lead to
        // forms.
        EXPECT_TRUE(habilitado(d, "cmdExportar"));
        EXPECT_FALSE(habilitado(d, "cmdAjuda"));
        clicaLinha(d, 0, true); // the double click does nothing either
    });
    registraSubstituto("frmConcilManual");
    // After registering only frmConcilManual, a new opening finds Conciliar enabled.
    abre([&](QDialog& d) { EXPECT_TRUE(habilitado(d, "cmdConciliar")); });
}

TEST_F(ListaTest, ReconcileAsksAndHandsTheListOnInItsOwnView)
{
    registraSubstituto("frmConcilManual");
    registraSubstituto("frmConcilMassa");
    const struct {
        const char* nome;
        ui::Answer resposta;
        VisaoLista visao;
        const char* form; // shown, or nullptr
        bool marcaReload;
        bool exportar;
    } casos[] = {
        {"cancel changes nothing", ui::Answer::Cancel, VisaoLista::Transacoes, nullptr, false, true},
        {"yes: every row in the dialog", ui::Answer::Yes, VisaoLista::Transacoes, "frmConcilManual", false, false},
        {"yes on parcels", ui::Answer::Yes, VisaoLista::Parcelas, "frmConcilManual", false, false},
        {"no: a selection in the mass grid", ui::Answer::No, VisaoLista::Transacoes, "frmConcilMassa", false, false},
        {"no, and a detail opened there changed a row", ui::Answer::No, VisaoLista::Transacoes, "frmConcilMassa", true, true},
    };
    for (const auto& caso : casos) {
        // The global starts opposite to the case's view, so the check inside the form proves that
        // the list sets it from its own view.
        gbVisaoParcela = caso.visao != VisaoLista::Parcelas; // what an earlier inquiry left
        // It starts true so the "No" path can show that it is cleared before the mass form opens.
        gbMassaLote = true;
        gsModoConcil.clear();
        // Cleared so that, on "Yes", finding the list's own recordset here proves the hand-over
        // came from this list.
        grsConcilSel.reset();
        abre(
            [&](QDialog& d) {
                const ado::Recordset* linhas = grade(d)->dataSource().get();
                script.answer(caso.resposta);
                if (caso.form)
                    script.onModal([&](QDialog& f) {
                        EXPECT_EQ(f.objectName(), caso.form) << caso.nome;
                        EXPECT_EQ(gbVisaoParcela, caso.visao == VisaoLista::Parcelas) << caso.nome;
                        if (caso.resposta == ui::Answer::Yes) {
                            EXPECT_EQ(grsConcilSel.get(), linhas) << "the list's own rows";
                            EXPECT_EQ(gsModoConcil, "C");
                        } else {
                            EXPECT_FALSE(gbMassaLote);
                        }
                        frmConcilConsGrid::bReload = caso.marcaReload;
                    });
                clicaNaLista(d, "cmdConciliar");
                // Whatever the answer, the hand-over is released once Conciliar returns, while the
                // grid keeps its rows.
                EXPECT_FALSE(grsConcilSel) << caso.nome << ": the list keeps its rows, the hand-over lets go of them";
                const ui::Message& pergunta = script.lastBox();
                EXPECT_EQ(pergunta.text.toStdString(),
                          "Deseja aplicar a conciliação manual em todas as transações retornadas pela consulta?\r\rClique em:\r"
                          " - 'SIM' para conciliar TODAS as transações da consulta;\r"
                          " - 'NÃO' para SELECIONAR quais as transações que devem ser afetadas pela conciliação;\r"
                          " - 'CANCELA' para retornar ao grid de transações.");
                EXPECT_EQ(pergunta.title, "Conciliação Manual em Massa");
                EXPECT_EQ(pergunta.buttons, ui::Buttons::YesNoCancel);
                EXPECT_EQ(pergunta.icon, ui::Icon::Question);
                EXPECT_EQ(pergunta.defaultButton, 3);
                // Per the table, Export is enabled again after a cancel and after a mass
                // reconciliation that raised bReload. It stays disabled after the "Yes" path and
                // after the "No" path without a reload.
                EXPECT_EQ(habilitado(d, "cmdExportar"), caso.exportar) << caso.nome;
                // Each case ends with the flag lowered, whichever form raised it.
                EXPECT_FALSE(frmConcilConsGrid::bReload);
            },
            {}, caso.visao);
        script.clearBoxes();
    }
}

TEST_F(ListaTest, ReconcileIsRefusedWithoutTheRight)
{
    registraSubstituto("frmConcilManual");
    // This user holds only right 4300, so the inquiry opens but manual reconciliation is refused.
    criaUsuario("ana", {4300});
    entra(QStringLiteral("ana"));
    abre([&](QDialog& d) {
        script.answer(ui::Answer::Ok);
        clicaNaLista(d, "cmdConciliar");
        EXPECT_EQ(script.lastBox().text, "Seu perfil não está autorizado à acessar a tela de conciliações manuais!");
        EXPECT_EQ(script.lastBox().title, "Atenção");
        EXPECT_EQ(script.lastBox().icon, ui::Icon::Exclamation);
        // Exactly one box appears: the refusal replaces the mass-reconciliation question.
        EXPECT_EQ(script.boxes().size(), 1u);
    });
}

TEST_F(ListaTest, ExportWritesOnlyToAPathChosenNowInTheListsOrder)
{
    const QString antigo = path("antigo.txt");
    writeFile("antigo.txt", "anterior");
    // A stale export path is set so the test can show that a cancelled export writes nothing to
    // it.
    gsArqExportacao = antigo; // the path of an earlier export
    abre([&](QDialog& d) {
        script.onModal([](QDialog& dialogo) {
            EXPECT_EQ(dialogo.windowTitle(), "Exportação - Conciliação/Movimento de Vendas");
            dialogo.close(); // the window's close box
        });
        clicaNaLista(d, "cmdExportar");
        // Closing the export dialog leaves the old file as it was and shows no box.
        EXPECT_EQ(readFile("antigo.txt"), "anterior");
        EXPECT_TRUE(script.boxes().empty());

        // Sorting by store before exporting shows that the file follows the grid's current order
        // and not the query's order.
        clicaTitulo(d, 2); // "Loja"
        const QString novo = path("novo.txt");
        script.onModal([&](QDialog& dialogo) {
            dialogo.findChild<QLineEdit*>("txtPathSaida")->setText(novo);
            QTest::mouseClick(dialogo.findChild<QPushButton*>("cmdExecutar"), Qt::LeftButton);
        });
        script.answer(ui::Answer::Ok);
        clicaNaLista(d, "cmdExportar");
        EXPECT_EQ(script.lastBox().text, "Exportação concluída!");
        const QStringList linhas = linhasArquivo(novo);
        ASSERT_EQ(linhas.size(), 4);
        QStringList lojas;
        for (int i = 1; i < 4; ++i)
            lojas << linhas[i].split("\";\"")[5];
        EXPECT_EQ(lojas, QStringList({"Avulsa", "Filial Norte", "Filial Norte"}));
        EXPECT_EQ(grade(d)->dataSource()->absolutePosition(), 1) << "the current row stays";
    });
}

TEST_F(ListaTest, ASortTheRowsCannotTakeShowsTheErrorBox)
{
    // With the modality view on, column 19 is meant to sort. The query below selects only five
    // columns, so that sort has nothing to sort on.
    gbVisaoModalidade = true;
    script.onModal([&](QDialog& d) {
        script.answer(ui::Answer::Ok);
        clicaTitulo(d, 19); // "Modalidade", which these rows lack
        EXPECT_TRUE(script.lastBox().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."))
            << script.lastBox().text.toStdString();
        // After the error box, the rows keep their opening order.
        EXPECT_EQ(coluna(d, 0), QStringList({"1001", "1002"}));
    });
    const QString cs = fnStrConexao(gsSistema, false);
    sbAbreListaConcil(goConexao->ExecutarQuerySQL("SELECT NSU_Admin, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, "
                                                  "Valor_Valido FROM VW_Concil_Sintetica_GRID WHERE Conc_NSU_Admin > 0 "
                                                  "ORDER BY Conc_Data_Transacao",
                                                  cs),
                      "Listagem - Teste", VisaoLista::Transacoes, nullptr);
    // Reset by hand, because the global outlives the test.
    gbVisaoModalidade = false;
}

TEST_F(ListaTest, NoRowsOpenNoList)
{
    // The answer is queued for the box that replaces the list when no row matches; the condition
    // below matches none.
    script.answer(ui::Answer::Ok);
    const QString cs = fnStrConexao(gsSistema, false);
    sbAbreListaConcil(goConexao->ExecutarQuerySQL(sqlLista("Conc_NSU_Admin = 0"), cs), "Listagem - Teste", VisaoLista::Transacoes,
                      nullptr);
    EXPECT_EQ(script.lastBox().text, "Não foram encontrados registros!");
    // No list is opened, so no recordset is kept.
    EXPECT_EQ(grsConsulta, nullptr);
}
