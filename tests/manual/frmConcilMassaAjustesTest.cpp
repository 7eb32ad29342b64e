// The adjustment mass grid as the adjustment list opens it (its rows in grsAjustes, read from
// VW_AJUSTES_GRID): ticks and totals, the detail's key, runs that write all, part or nothing
// in their one database transaction, and a store number beyond 16 bits. Beside the
// fixture's adjustments AJ1 (-5,00), AJ2 (-3,00, paid on 02/04) and AJ3 (-1,00, closed
// period), AJ4 (-2,00) of store 40000.

#include "manual/MassaFixture.h"

#include "manual/frmConcilManualAjustes.h"
#include "manual/frmConcilMassaAjustes.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/ComboDados.h"

#include <QComboBox>

namespace {

const QString kNenhum = QStringLiteral("  Nenhum Ajuste Selecionado  ");
const QString kRefaca = QStringLiteral("Para atualizar as informações do grid, refaça a consulta.");
const QString kFechado = QStringLiteral("Conciliação não realizada. Possivelmente o período Contábil encontra-se Fechado.");

} // namespace

class frmConcilMassaAjustesTest : public MassaFixture {
protected:
    void SetUp() override
    {
        MassaFixture::SetUp();
        exec(QStringLiteral(
            "INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup, Loj_Ind_Ativa) VALUES "
            "(40000, 'Loja Grande', NULL, 'S');"
            "INSERT INTO CNC_AJUSTES (Aj_Id, Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, "
            "Aj_Identificador, Aj_Data_Pagamento, Aj_Valor_Ajuste, Prod_Codigo, Aj_Conc_Admin_Mov_Financ) VALUES "
            "(4, '01', 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 40000, 'AJ4', '2024-04-04 00:00:00', -2, 'CC', '  ')"));
    }
    void TearDown() override
    {
        grsAjustes.reset();
        MassaFixture::TearDown();
    }

    // Opens the window on the adjustments in an order, as the list does, and works it.
    void abre(const QString& ordem, const std::function<void(frmConcilMassaAjustes&)>& driver)
    {
        grsAjustes = goConexao->ExecutarQuerySQL(QStringLiteral("SELECT * FROM VW_AJUSTES_GRID ORDER BY ") + ordem,
                                                 fnStrConexao(gsSistema, false));
        ui.onModal([&](QDialog& form) {
            auto* massa = qobject_cast<frmConcilMassaAjustes*>(&form);
            ASSERT_TRUE(massa);
            driver(*massa);
        });
        sbMostraForm(QStringLiteral("frmConcilMassaAjustes"));
    }

    // "&Conciliar" with a status, justification and description confirmed in the dialog.
    void concilia(frmConcilMassaAjustes& massa)
    {
        ui.onModal([](QDialog& d) {
            auto& dialogo = static_cast<frmConcilManualAjustes&>(d);
            dialogo.cboDominio->setCurrentIndex(0);
            emit dialogo.cboDominio->activated(0);
            dialogo.dcConc->setBoundText(QStringLiteral("CA"));
            dialogo.dcJust->setBoundText(QStringLiteral("1"));
            digita(dialogo.txtDesc, QStringLiteral("Ajustes conferidos"));
            QTest::mouseClick(dialogo.cmdConfirma, Qt::LeftButton);
        });
        ui.answer(ui::Answer::Ok);
        clica(massa, "cmdConciliar");
    }

    QString status() const
    {
        return coluna("SELECT Aj_Identificador || Aj_Conc_Admin_Mov_Financ FROM CNC_AJUSTES ORDER BY Aj_Id");
    }
};

TEST_P(frmConcilMassaAjustesTest, TicksShowsTheDetailAndReconcilesOnce)
{
    QStringList chaveDetalhe;
    sbRegistraForm(QStringLiteral("frmAjustes_Det"), {FormEntry::Show::Modal, [&chaveDetalhe] {
                       chaveDetalhe = {gsCodAdm,         gsAjNumeroRV,
                                       regional::dataGeral(gdDataSelecao), regional::dataGeral(gdAjDataPag),
                                       gsAjLoja,         gsAjIdentificador, gsAjDataPagReal};
                       return new QDialog;
                   }});
    abre(QStringLiteral("Aj_Identificador"), [&](frmConcilMassaAjustes& massa) {
        EXPECT_EQ(massa.windowTitle(), "Listagem - Conciliação em Massa de Ajustes");
        ASSERT_EQ(massa.fgCons->linhasDados(), 4);
        EXPECT_EQ(massa.fgCons->model()->columnCount(), 14);
        EXPECT_EQ(massa.fgCons->texto(2, 3), "05/03/24");
        EXPECT_EQ(massa.fgCons->texto(2, 8), "-3.00");
        EXPECT_EQ(paineis(massa),
                  QStringList({"  Total de ajustes: 4  ", "  Valor Total: -R$ 11,00", kNenhum, kNenhum}));

        ui.onModal([](QDialog&) {});
        duploClique(massa.fgCons, 2, 5);
        EXPECT_EQ(chaveDetalhe, QStringList({"01", "RV1", "05/03/2024", "04/04/2024", "11", "AJ2", "02/04/2024"}));

        marca(massa, 7, {QStringLiteral("AJ1"), QStringLiteral("AJ2"), QStringLiteral("AJ4")});
        EXPECT_EQ(paineis(massa).mid(2),
                  QStringList({"  Ajustes Selecionados: 3    ", "  Total da Seleção: -R$ 10,00"}));
        concilia(massa);
        EXPECT_EQ(ui.lastBox().text, "Atualização realizada!\r\r" + kRefaca);
        EXPECT_EQ(status(), "AJ1CA|AJ2CA|AJ3  |AJ4CA") << "store 40000 included";
        EXPECT_EQ(coluna("SELECT h.TCon_Tipo_Conciliacao || h.CMan_Status_Conciliacao || ':' || l.Aj_Id "
                         "FROM CNC_CONCIL_MANUAL h JOIN CNC_CONCIL_MANUAL_AJUSTE l "
                         "ON l.CMan_Id_Conciliacao = h.CMan_Id_Conciliacao ORDER BY l.Aj_Id"),
                  "MFCA:1|MFCA:2|MFCA:4");

        const QStringList antes = retrato();
        concilia(massa);
        EXPECT_EQ(ui.lastBox().text,
                  "Conciliação não realizada: os 3 ajustes já estavam conciliados com os mesmos dados.");
        EXPECT_EQ(retrato(), antes);
    });
}

// The first adjustment that cannot be written ends the run: those before it are committed
// and the message names it and counts the rest; when it is the first, nothing stays.
TEST_P(frmConcilMassaAjustesTest, StopsAtTheFirstThatCannotBeWritten)
{
    const struct {
        const char* nome;
        const char* ordem;
        QStringList marcados;
        QString mensagem;
        const char* status;
    } casos[] = {
        {"the closed one second", "CASE Aj_Identificador WHEN 'AJ1' THEN 1 WHEN 'AJ3' THEN 2 ELSE 3 END, Aj_Identificador",
         {"AJ1", "AJ3", "AJ2"},
         "Atualização realizada em parte: 1 de 3 ajustes conciliados.\r\rNão conciliadas:\r"
         "RV RV1 (01, loja 11, 05/03/2024, AJ3): Período Contábil Fechado.\r\rAjustes seguintes não tentados: 1.\r\r"
             + kRefaca,
         "AJ1CA|AJ2  |AJ3  |AJ4  "},
        {"the closed one first", "Aj_Valor_Ajuste DESC", {"AJ1", "AJ3", "AJ2"}, kFechado, "AJ1  |AJ2  |AJ3  |AJ4  "},
    };
    for (const auto& caso : casos) {
        exec(QStringLiteral("UPDATE CNC_AJUSTES SET Aj_Conc_Admin_Mov_Financ = '  '; DELETE FROM CNC_CONCIL_MANUAL_AJUSTE; "
                            "DELETE FROM CNC_CONCIL_MANUAL"));
        abre(QString::fromLatin1(caso.ordem), [&](frmConcilMassaAjustes& massa) {
            marca(massa, 7, caso.marcados);
            concilia(massa);
        });
        EXPECT_EQ(ui.lastBox().text, caso.mensagem) << caso.nome;
        EXPECT_EQ(status().toStdString(), caso.status) << caso.nome;
        EXPECT_EQ(coluna("SELECT COUNT(*) FROM CNC_CONCIL_MANUAL"), caso.status[3] == 'C' ? "1" : "0") << caso.nome;
    }
}

// With no adjustment ticked "&Conciliar" says so, opens no dialog and writes nothing.
TEST_P(frmConcilMassaAjustesTest, NothingTickedIsToldWithoutTheDialog)
{
    const QStringList antes = retrato();
    abre(QStringLiteral("Aj_Identificador"), [&](frmConcilMassaAjustes& massa) { conciliaSemMarcas(massa); });
    EXPECT_EQ(retrato(), antes);
}

// A run the user cancels once its first adjustment is written takes it back with the header.
TEST_P(frmConcilMassaAjustesTest, ARunCancelledMidwayWritesNothing)
{
    const QStringList antes = retrato();
    abre(QStringLiteral("Aj_Identificador"), [&](frmConcilMassaAjustes& massa) {
        marca(massa, 7, {QStringLiteral("AJ1"), QStringLiteral("AJ2"), QStringLiteral("AJ4")});
        cancelaDepoisDaPrimeira(massa, [&] { concilia(massa); });
    });
    EXPECT_EQ(retrato(), antes);
}

// The database undoes the run's transaction as the second adjustment is linked (a full disk):
// the first goes back with the header, no status is written on its own, and the run says that
// nothing was saved.
TEST_P(frmConcilMassaAjustesTest, ARunWhoseTransactionTheDatabaseUndidWritesNothingAndSaysSo)
{
    const QStringList antes = retrato();
    abre(QStringLiteral("Aj_Identificador"), [&](frmConcilMassaAjustes& massa) {
        marca(massa, 7, {QStringLiteral("AJ1"), QStringLiteral("AJ2"), QStringLiteral("AJ4")});
        perdeTransacaoNaSegunda(massa, QStringLiteral("CNC_Concil_Manual_Ajustes_Inc"), [&] { concilia(massa); });
    });
    EXPECT_EQ(retrato(), antes);
}

INSTANTIATE_TEST_SUITE_P(Dialetos, frmConcilMassaAjustesTest,
                         ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));
