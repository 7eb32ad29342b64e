// The common register frame of the store-type and operation-type registers: Enter locates
// from the idle name box, the window goes back to its place and to the name box whenever
// it becomes the active one again (never to a locked box), and it counts once as open.

#include "registers/CadastroFixture.h"
#include "support/LinhasCadastrosLojas.h"

#include "shell/LoginState.h"
#include "shell/mdi/MDIMain.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

class QuadroComumTest : public CadastroFixture {
protected:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa(linhasCadastrosLojas());
        ASSERT_TRUE(abre("mnuCadTipoLoja"));
    }
    void ativaDeNovo()
    {
        QMdiArea* area = MDIMain::existing()->mdiArea();
        QMdiSubWindow* registro = area->activeSubWindow();
        MDIMain::existing()->item(QStringLiteral("mnuCadTipoOp"))->trigger();
        QApplication::processEvents();
        area->setActiveSubWindow(registro);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(QuadroComumTest, EnterLocalizaEFocoNuncaVaiParaACaixaTravada)
{
    EXPECT_EQ(giFormsAbertos, 1);
    digita("txtTipoLoja", "Shopping");
    QTest::keyClick(w("txtTipoLoja"), Qt::Key_Return);
    ASSERT_EQ(form->intModo, 2);
    EXPECT_EQ(w<QLineEdit>("txtDesc")->text(), "Lojas de shopping");
    QTest::keyClick(w("txtDesc"), Qt::Key_Return);
    EXPECT_EQ(form->intModo, 2) << "Enter does nothing while Localizar is disabled";

    ativaDeNovo();
    EXPECT_EQ(giFormsAbertos, 2) << "each register counts once";
    EXPECT_NE(QApplication::focusWidget(), w("txtTipoLoja"));
    clica("cmdCancelar");
    ativaDeNovo();
    EXPECT_TRUE(w("txtTipoLoja")->hasFocus());

    // Choosing the item again only brings the window to the front.
    MDIMain::existing()->item(QStringLiteral("mnuCadTipoLoja"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(giFormsAbertos, 2);
    fecha();
    EXPECT_EQ(giFormsAbertos, 0);
}
