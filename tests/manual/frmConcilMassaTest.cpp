// The transaction mass grid as users reach it: from the transaction list ("&Conciliar",
// No), in the transaction and in the parcel view, and from the detail of a lot.

#include "manual/MassaFixture.h"

#include "concil/ConsultaConcil.h"
#include "concil/frmConcilConsGrid.h"
#include "concil/frmLote_Det.h"
#include "dbengine/FailureHook.h"
#include "manual/frmConcilManual.h"
#include "manual/frmConcilMassa.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/ListaMarcacao.h"

#include <QDateEdit>
#include <QTreeWidget>

namespace {

const QString kNenhum = QStringLiteral("  Nenhum Registro Selecionado  ");
const QString kRefaca = QStringLiteral("Para atualizar as informações do grid, refaça a consulta.");

} // namespace

class frmConcilMassaTest : public MassaFixture {
protected:
    void TearDown() override
    {
        dbengine::FailureHook::clear();
        grsConsulta.reset();
        MassaFixture::TearDown();
    }

    // The transaction list on the inquiry's rows of the NSUs, in a view; its "&Conciliar",
    // No, opens the mass grid, which the driver works.
    void pelaLista(VisaoConcil visao, const QString& nsus, const std::function<void(frmConcilMassa&)>& driver)
    {
        const QString cs = fnStrConexao(gsSistema, false);
        FiltroConcil filtro;
        filtro.visao = visao;
        const QString sql = sqlConcil(filtro, {QStringLiteral("Raizu"), true, true, {}, {}}, cs)
                                .replace(QStringLiteral(" ORDER BY"),
                                         QStringLiteral(" WHERE Conc_NSU_Admin IN (") + nsus + QStringLiteral(") ORDER BY"));
        ui.onModal([&](QDialog& lista) {
            ui.answer(ui::Answer::No);
            ui.onModal([&](QDialog& form) {
                auto* massa = qobject_cast<frmConcilMassa*>(&form);
                ASSERT_TRUE(massa);
                driver(*massa);
            });
            clica(lista, "cmdConciliar");
        });
        sbAbreListaConcil(goConexao->ExecutarQuerySQL(sql, cs), QStringLiteral("Listagem - Teste"),
                          visao == VisaoConcil::Parcela ? VisaoLista::Parcelas : VisaoLista::Transacoes, nullptr);
    }

    // "&Conciliar": the dialog gets the types, status, justification and description and is
    // confirmed (or cancelled when tipos is empty); the closing message is answered.
    void concilia(frmConcilMassa& massa, const QStringList& tipos, bool mensagem = true)
    {
        ui.onModal([&](QDialog& d) {
            auto& dialogo = static_cast<frmConcilManual&>(d);
            if (tipos.isEmpty())
                return;
            foca(dialogo.lstConciliacao);
            for (int i = 0; i < dialogo.lstConciliacao->topLevelItemCount(); ++i)
                if (tipos.contains(dialogo.lstConciliacao->topLevelItem(i)->text(1)))
                    dialogo.lstConciliacao->topLevelItem(i)->setCheckState(0, Qt::Checked);
            foca(dialogo.dcConc);
            dialogo.dcConc->setBoundText(QStringLiteral("CM"));
            foca(dialogo.dcJust);
            dialogo.dcJust->setBoundText(QStringLiteral("2"));
            foca(dialogo.txtDesc);
            digita(dialogo.txtDesc, QStringLiteral("Conferido em massa"));
            QTest::mouseClick(dialogo.cmdConfirma, Qt::LeftButton);
        });
        if (mensagem)
            ui.answer(ui::Answer::Ok);
        clica(massa, "cmdConciliar");
    }
};

// Ticks, totals and a run in which one row is refused; the same run again writes nothing
// twice.
TEST_P(frmConcilMassaTest, FromTheListTicksRunsAndTellsTheTrueOutcome)
{
    gbVisaoParcela = true; // what an earlier inquiry left: the list hands on its own view
    pelaLista(VisaoConcil::Transacao, QStringLiteral("1001, 1003, 1004"), [&](frmConcilMassa& massa) {
        EXPECT_EQ(massa.windowTitle(), "Listagem - Conciliação em Massa de Transações");
        EXPECT_FALSE(massa.cmdFiltros->isEnabled()) << "not opened from a lot";
        EXPECT_FALSE(massa.cmdAjuda->isEnabled());
        EXPECT_EQ(massa.fgCons->model()->columnCount(), 24);
        EXPECT_EQ(paineis(massa), QStringList({"  Total de transações: 3  ", "  Valor total: R$ 240,00", kNenhum, kNenhum}));
        EXPECT_EQ(massa.fgCons->texto(0, 23), "EF");

        // A double click outside the tick column opens the row's detail with its key.
        QString chave;
        sbRegistraForm(QStringLiteral("frmConcil_Det"), {FormEntry::Show::Modal, [&chave] {
                           chave = gsNSUAdm + '|' + gsCodAdm + '|' + regional::dataGeral(gdDataSelecao);
                           return new QDialog;
                       }});
        ui.onModal([](QDialog&) {});
        for (int linha = 1; linha <= massa.fgCons->linhasDados(); ++linha)
            if (massa.fgCons->texto(linha, 1) == "1003")
                duploClique(massa.fgCons, linha, 3);
        EXPECT_EQ(chave, "1003|01|07/03/2024 12:00:00");
        marca(massa, 1, {QStringLiteral("1001"), QStringLiteral("1003")});
        EXPECT_EQ(paineis(massa).mid(2), QStringList({"  Reg. Selecionados: 2    ", "  Total da Seleção: R$ 180,00"}));

        concilia(massa, {QStringLiteral("MV")});
        EXPECT_EQ(ui.lastBox().text,
                  "Atualização realizada em parte: 1 de 2 conciliações gravadas.\r\rNão conciliadas:\r"
                  "NSU 1003 (01, 07/03/2024 12:00:00) MV: Usuário Não Autorizado a Alterar Status de Transações "
                  "Conciliadas Automaticamente.\r\r"
                      + kRefaca);
        EXPECT_EQ(ui.lastBox().title, "Atenção");
        EXPECT_EQ(coluna("SELECT h.CMan_Id_Conciliacao || h.TCon_Tipo_Conciliacao || h.CMan_Status_Conciliacao || ':' || "
                         "l.Conc_Id FROM CNC_CONCIL_MANUAL h JOIN CNC_CONCIL_MANUAL_TRANS l "
                         "ON l.CMan_Id_Conciliacao = h.CMan_Id_Conciliacao"),
                  "1MVCM:1");
        EXPECT_EQ(coluna("SELECT Conc_Id || CSint_Conc_Admin_Mov_Vendas FROM CNC_CONCIL_TRANSACAO ORDER BY 1"),
                  "1CM|2  |300|4  ");
        EXPECT_EQ(massa.fgCons->quantidade(), 2) << "the run leaves the ticks";

        const QStringList antes = retrato();
        concilia(massa, {QStringLiteral("MV")});
        EXPECT_EQ(retrato(), antes) << "the same rows again write nothing twice";
        EXPECT_TRUE(ui.lastBox().text.contains("Já estavam conciliadas com os mesmos dados: 1."));
        EXPECT_EQ(ui.lastBox().title, "Atenção!");
    });
    EXPECT_FALSE(gbVisaoParcela);
}

// The parcel view: a row is one parcel, its number from the row's values, and the headers
// go through the parcels' status procedure.
TEST_P(frmConcilMassaTest, ParcelViewReconcilesTheTickedParcel)
{
    gbVisaoParcela = false;
    pelaLista(VisaoConcil::Parcela, QStringLiteral("1002"), [&](frmConcilMassa& massa) {
        ASSERT_EQ(massa.fgCons->linhasDados(), 3);
        marca(massa, 6, {QStringLiteral("2/3")});
        ASSERT_EQ(massa.fgCons->quantidade(), 1);
        ui.onModal([&](QDialog& d) {
            auto& dialogo = static_cast<frmConcilManual&>(d);
            EXPECT_EQ(dialogo.lstConciliacao->topLevelItemCount(), 2) << "a parcel: MF and MB only";
            foca(dialogo.lstConciliacao);
            dialogo.lstConciliacao->topLevelItem(0)->setCheckState(0, Qt::Checked);
            foca(dialogo.dcConc);
            dialogo.dcConc->setBoundText(QStringLiteral("CM"));
            foca(dialogo.dcJust);
            dialogo.dcJust->setBoundText(QStringLiteral("1"));
            foca(dialogo.txtDesc);
            digita(dialogo.txtDesc, QStringLiteral("Parcela"));
            dialogo.dtpInicial->setDate(QDate(2024, 5, 6));
            QTest::mouseClick(dialogo.cmdConfirma, Qt::LeftButton);
        });
        ui.answer(ui::Answer::Ok);
        clica(massa, "cmdConciliar");
        EXPECT_EQ(ui.lastBox().text, "Atualização realizada!\r\r" + kRefaca);
    });
    EXPECT_EQ(coluna("SELECT h.TCon_Tipo_Conciliacao || ':' || l.Conc_Id || '/' || l.CParc_Numero_Parcela "
                     "FROM CNC_CONCIL_MANUAL h JOIN CNC_CONCIL_MANUAL_PARC l ON l.CMan_Id_Conciliacao = h.CMan_Id_Conciliacao"),
              "MF:2/2");
    EXPECT_EQ(coluna("SELECT CParc_Numero_Parcela || CParc_Conc_Admin_Mov_Financ FROM CNC_CONCIL_PARCELA "
                     "WHERE Conc_Id = 2 ORDER BY 1"),
              "1  |2CM|3  ");
}

// With no row ticked "&Conciliar" says so and opens no dialog; with one ticked, the dialog
// cancelled writes nothing and says nothing.
TEST_P(frmConcilMassaTest, NothingTickedIsToldAndACancelledDialogWritesNothing)
{
    const QStringList antes = retrato();
    pelaLista(VisaoConcil::Transacao, QStringLiteral("1001"), [&](frmConcilMassa& massa) {
        conciliaSemMarcas(massa);
        marca(massa, 1, {QStringLiteral("1001")});
        ui.clearBoxes();
        concilia(massa, {}, false);
        EXPECT_TRUE(ui.boxes().empty());
    });
    EXPECT_EQ(retrato(), antes);
}

// A run the user cancels once its first row is written takes every row back.
TEST_P(frmConcilMassaTest, ARunCancelledMidwayWritesNothing)
{
    const QStringList antes = retrato();
    pelaLista(VisaoConcil::Transacao, QStringLiteral("1001, 1004"), [&](frmConcilMassa& massa) {
        marca(massa, 1, {QStringLiteral("1001"), QStringLiteral("1004")});
        cancelaDepoisDaPrimeira(massa, [&] { concilia(massa, {QStringLiteral("LT")}); });
    });
    EXPECT_EQ(retrato(), antes);
}

// The database undoes the run's transaction as the second row is written (a full disk): the
// run stops, nothing of it stays (the third row is not written on its own) and it says so.
TEST_P(frmConcilMassaTest, ARunWhoseTransactionTheDatabaseUndidWritesNothingAndSaysSo)
{
    const QStringList antes = retrato();
    pelaLista(VisaoConcil::Transacao, QStringLiteral("1001, 1002, 1004"), [&](frmConcilMassa& massa) {
        marca(massa, 1, {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1004")});
        perdeTransacaoNaSegunda(massa, QStringLiteral("CNC_Concil_Manual_Trans_Inc"),
                                [&] { concilia(massa, {QStringLiteral("LT")}); });
    });
    EXPECT_EQ(retrato(), antes);
}

// A run that stops on a row it cannot read keeps what it committed, still brings its header
// up to date (here the status procedure fails, and the message says so) and tells that it
// stopped, where, and how many ticked rows were not tried.
TEST_P(frmConcilMassaTest, ARunThatStopsStillUpdatesItsHeadersAndSaysSo)
{
    const QString cs = fnStrConexao(gsSistema, false);
    grsConsulta = goConexao->ExecutarQuerySQL(
        QStringLiteral("SELECT Conc_NSU_Admin AS NSU_Admin, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, "
                       "Valor_Valido, CSint_Numero_Parcelas, CSint_Tipo_Plano FROM VW_Concil_Sintetica_GRID "
                       "WHERE Conc_NSU_Admin IN (1001, 1004) "
                       "UNION ALL SELECT 'x', 'x', '01', Conc_Data_Transacao, 80, 1, '01' FROM VW_Concil_Sintetica_GRID "
                       "WHERE Conc_NSU_Admin = 1003 ORDER BY 5"),
        cs);
    gdValorTotal = 240;
    gbMassaLote = false;
    dbengine::FailureHook::failNext(QStringLiteral("SP_CNC_ATU_STATUS_CONC"));
    ui.onModal([&](QDialog& form) {
        auto& massa = static_cast<frmConcilMassa&>(form);
        duploClique(massa.fgCons, 0, 0);
        ASSERT_EQ(massa.fgCons->quantidade(), 3);
        concilia(massa, {QStringLiteral("LT")});
    });
    sbMostraForm(QStringLiteral("frmConcilMassa"));
    const QString texto = ui.lastBox().text;
    EXPECT_TRUE(texto.startsWith("Atualização realizada em parte: 1 de 1 conciliações gravadas.")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("A conciliação parou na linha 2 da lista: Erro (13)")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Linhas marcadas não tentadas: 2.")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("O status da conciliação 1 não foi atualizado")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Falha provocada pelo teste em SP_CNC_ATU_STATUS_CONC.")) << texto.toStdString();
    EXPECT_EQ(coluna("SELECT Conc_Id || CSint_Conc_Loja_Tef FROM CNC_CONCIL_TRANSACAO ORDER BY 1"), "1  |2  |3  |4CM");
}

// From a lot: the lot's caption, "&Filtros" enabled, and the lot filter refills the grid
// from the rows it leaves, every row unticked.
TEST_P(frmConcilMassaTest, FromALotTheFilterRefillsTheGrid)
{
    exec(QStringLiteral("INSERT INTO CNC_CONCIL_LOTE (Adm_Codigo_Admin, Loj_Numero_Loja, Prod_Codigo, CLote_Tipo_Captura, "
                        "CLote_Data_Lote, CLote_Valor_Loja, CLote_Valor_Admin) VALUES "
                        "('01', 11, 'CC', '01', '2024-03-05 00:00:00', 100, 100)"));
    exec(QStringLiteral("UPDATE CNC_CONCIL_TRANSACAO SET CSint_Status_Adm = 'C' WHERE Conc_Id = 1"));
    gsLoteAdm = QStringLiteral("01");
    gsLoteLoja = QStringLiteral("11");
    gsLoteProduto = QStringLiteral("CC");
    gsLoteTipoCaptura = QStringLiteral("01");
    gsLoteData = QStringLiteral("05/03/2024");
    gsLoteStatus = QStringLiteral("  ");
    gbVisaoParcela = true;
    frmLote_Det detalhe;
    ASSERT_FALSE(detalhe.descarregado());
    ui.onModal([&](QDialog& form) {
        auto& massa = static_cast<frmConcilMassa&>(form);
        EXPECT_EQ(massa.windowTitle(), "Listagem - Conciliação em Massa de Transações Relacionadas ao Lote");
        ASSERT_TRUE(massa.cmdFiltros->isEnabled());
        ASSERT_EQ(massa.fgCons->linhasDados(), 1);
        duploClique(massa.fgCons, 1, 0);
        ui.onModal([](QDialog& filtro) { EXPECT_EQ(filtro.objectName(), "frmFiltroLote"); });
        clica(massa, "cmdFiltros");
        EXPECT_EQ(massa.fgCons->linhasDados(), 1);
        EXPECT_EQ(massa.fgCons->quantidade(), 0);
        EXPECT_EQ(paineis(massa), QStringList({"  Total de transações: 1  ", "  Valor total: R$ 100,00", kNenhum, kNenhum}));
    });
    clica(detalhe, "cmdTransacoes");
    EXPECT_FALSE(gbMassaLote);
}

INSTANTIATE_TEST_SUITE_P(Dialetos, frmConcilMassaTest,
                         ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));
