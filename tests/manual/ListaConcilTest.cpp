#include "manual/ManualFixture.h"

#include "concil/frmConcilConsGrid.h"
#include "manual/RegistroManual.h"
#include "manual/frmConcilManual.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/ComboDados.h"

#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

// The transaction list's "&Conciliar", answer Yes: the dialog of this subsystem reconciles
// every row of the list in mode "C", driving the list's progress bar.
class ListaConcilTest : public ManualFixture, public ::testing::WithParamInterface<dbengine::Dialect> {
protected:
    void SetUp() override
    {
        ManualFixture::SetUp();
        entra(GetParam());
        sbLimpaRegistroForms();
        sbRegistraFormsManual();
    }
    void TearDown() override
    {
        sbLimpaRegistroForms();
        ManualFixture::TearDown();
    }
};

TEST_P(ListaConcilTest, ConciliarTodasAsTransacoesDaLista)
{
    const ado::RecordsetPtr rs = goConexao->ExecutarQuerySQL(
        QStringLiteral("          SELECT grid.*, case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null end "
                       "as Numero_Parcelas, 0 AS CParc_Numero_Parcela  FROM VW_Concil_Sintetica_GRID grid "
                       "WHERE grid.Conc_NSU_Admin IN (1001, 1004) ORDER BY grid.Conc_Data_Transacao"),
        fnStrConexao(gsSistema, false));
    bool progressoVisto = false;
    QPushButton* exportar = nullptr;
    ui.onModal([&](QDialog& lista) {
        exportar = lista.findChild<QPushButton*>(QStringLiteral("cmdExportar"));
        QTest::mouseClick(lista.findChild<QPushButton*>(QStringLiteral("cmdConciliar")), Qt::LeftButton);
        EXPECT_FALSE(exportar->isEnabled()); // the rows were not read again
        EXPECT_TRUE(lista.findChild<QStatusBar*>(QStringLiteral("stBar"))->isVisible());
        EXPECT_FALSE(lista.findChild<QProgressBar*>(QStringLiteral("pgbProgresso"))->isVisible());
    });
    ui.answer(ui::Answer::Yes); // "Deseja aplicar a conciliação manual em todas as transações ..."
    ui.onModal([&](QDialog& d) {
        auto& dialogo = static_cast<frmConcilManual&>(d);
        EXPECT_EQ(dialogo.lstConciliacao->topLevelItemCount(), 5);
        foca(dialogo.lstConciliacao);
        dialogo.lstConciliacao->topLevelItem(3)->setCheckState(0, Qt::Checked); // EF
        foca(dialogo.dcConc);
        dialogo.dcConc->setBoundText(QStringLiteral("DL"));
        dialogo.dcJust->setBoundText(QStringLiteral("2"));
        foca(dialogo.txtDesc);
        digita(dialogo.txtDesc, QStringLiteral("Duplicidade na lista"));
        // The progress bar takes the status bar's place while the rows are worked through.
        auto* barra = fnListaConcilAberta()->findChild<QProgressBar*>(QStringLiteral("pgbProgresso"));
        QObject::connect(barra, &QProgressBar::valueChanged, [&] { progressoVisto = barra->isVisible(); });
        QTest::mouseClick(dialogo.cmdConfirma, Qt::LeftButton);
    });
    ui.answer(ui::Answer::Ok);
    sbAbreListaConcil(rs, QStringLiteral("Listagem - Conciliação"), VisaoLista::Transacoes);

    EXPECT_TRUE(progressoVisto);
    EXPECT_EQ(ui.lastBox().text,
              QStringLiteral("Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta."));
    EXPECT_EQ(coluna("SELECT Conc_Id || CSint_Conc_Admin_Evt_Fut FROM CNC_CONCIL_TRANSACAO ORDER BY Conc_Id"),
              QStringLiteral("1DL|2  |3  |4DL"));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM CNC_CONCIL_MANUAL"), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Dialetos, ListaConcilTest, ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));
