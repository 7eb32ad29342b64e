#include "manual/ManualFixture.h"

#include "concil/frmConcilCons.h"
#include "manual/EscritaConcil.h"
#include "manual/frmConcilManual.h"
#include "shell/LoginState.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/JanelaPrincipal.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <memory>

// The user's way to a mode "C" run: the reconciliation inquiry from the menu, its list,
// "&Conciliar" answered Yes; the dialog of this subsystem reconciles every row of the list,
// driving the list's progress bar.
class ListaConcilTest : public ManualFixture, public ::testing::WithParamInterface<dbengine::Dialect> {
protected:
    void SetUp() override
    {
        ManualFixture::SetUp();
        entra(GetParam());
        sbLimpaRegistroForms();
        principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), gsSistema);
    }
    void TearDown() override
    {
        principal.reset();
        sbLimpaRegistroForms();
        grsConcilSel.reset();
        ManualFixture::TearDown();
    }
    std::unique_ptr<JanelaPrincipal> principal;
};

TEST_P(ListaConcilTest, ConciliarTodasAsTransacoesDaLista)
{
    ASSERT_TRUE(principal->escolhe(4300)); // "Consulta Conciliação", or "Por Transação/Parcela" with lots
    auto* consulta = principal->formAtivo<frmConcilCons>();
    ASSERT_TRUE(consulta);
    for (const char* marca : {"chkPeriodo", "chkPeriodoContab", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
        w<QCheckBox>(consulta, marca)->setChecked(false);
    bool progressoVisto = false;
    ui.onModal([&](QDialog& lista) {
        EXPECT_EQ(w<GradeDados>(&lista, "dgCons")->model()->rowCount(), 4);
        QTest::mouseClick(w<QPushButton>(&lista, "cmdConciliar"), Qt::LeftButton);
        EXPECT_FALSE(w<QPushButton>(&lista, "cmdExportar")->isEnabled()); // the rows were not read again
        EXPECT_TRUE(w<QStatusBar>(&lista, "stBar")->isVisible());
        EXPECT_TRUE(w<GradeDados>(&lista, "dgCons")->isVisible());
        EXPECT_FALSE(w<QProgressBar>(&lista, "pgbProgresso")->isVisible());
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
        // The progress bar takes the place of the grid and the status bar while the rows are
        // worked through.
        auto* lista = fnListaConcilAberta();
        auto* barra = w<QProgressBar>(lista, "pgbProgresso");
        QObject::connect(barra, &QProgressBar::valueChanged, [&, lista, barra] {
            progressoVisto = barra->isVisible() && !w<QStatusBar>(lista, "stBar")->isVisible()
                && !w<GradeDados>(lista, "dgCons")->isVisible();
        });
        QTest::mouseClick(dialogo.cmdConfirma, Qt::LeftButton);
    });
    ui.answer(ui::Answer::Ok);
    QTest::mouseClick(w<QPushButton>(consulta, "cmdLocalizar"), Qt::LeftButton);

    EXPECT_TRUE(progressoVisto);
    // 1003 is paid in a closed month: the run says so instead of a plain success.
    EXPECT_EQ(ui.lastBox().text.toStdString(),
              (QStringLiteral("Atualização realizada em parte: 3 de 4 conciliações gravadas.\r\rNão conciliadas:\r"
                              "NSU 1003 (01, 07/03/2024 12:00:00) EF: ")
               + manual::mensagem::PeriodoFechado
               + QStringLiteral("\r\rPara atualizar as informações do grid, refaça a consulta."))
                  .toStdString());
    EXPECT_EQ(coluna("SELECT Conc_Id || CSint_Conc_Admin_Evt_Fut FROM CNC_CONCIL_TRANSACAO ORDER BY Conc_Id"),
              QStringLiteral("1DL|2DL|3  |4DL"));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM CNC_CONCIL_MANUAL"), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Dialetos, ListaConcilTest, ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));
