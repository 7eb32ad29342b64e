/*
 * Tests the form registry against a real QMdiArea. A registered MDI-child form is built once and
 * raised again while it is open. A modal form is shown through the script and is gone afterwards.
 * An unregistered name shows nothing. Each test registers its own factories, and the fixture
 * clears the global registry and open-form counter around every test while installing its area
 * with ui::setMdiArea.
 */
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/mdi/OpenForms.h"
#include "support/UiScript.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A register window as the subsystems build them: it counts itself while open.
class RegisterForm : public QWidget {
public:
    explicit RegisterForm(int* loads)
    {
        // Counting constructions lets a test tell a window raised again from one built anew.
        ++*loads;
        setWindowTitle(QStringLiteral("Cadastro de Lojas"));
        // Adds the form to giFormsAbertos; the test expects the count back at 0 once the window is
        // destroyed.
        sbContaFormAberto(this);
    }
};

class FormRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registry and counter are globals, so each test resets them rather than inheriting what a
        // previous test left.
        sbLimpaRegistroForms();
        giFormsAbertos = 0;
        ui::setMdiArea(area.get());
        area->show();
    }
    void TearDown() override
    {
        // Children are closed first, then the area is uninstalled, then the registry is cleared,
        // so the next SetUp sees no leftovers.
        area->closeAllSubWindows();
        ui::setMdiArea(nullptr);
        sbLimpaRegistroForms();
    }

    // Owned by the fixture and destroyed after TearDown has already uninstalled it from ui.
    std::unique_ptr<QMdiArea> area = std::make_unique<QMdiArea>();
    UiScript script;
};

} // namespace

TEST_F(FormRegistryTest, MdiChildExistsOnceAndCountsWhileOpen)
{
    int loads = 0;
    sbRegistraForm("frm_Cad_Lojas_1", {FormEntry::Show::MdiChild, [&] { return new RegisterForm(&loads); }});

    sbMostraForm("frm_Cad_Lojas_1");
    QWidget* aberto = fnFormAberto("frm_Cad_Lojas_1");
    ASSERT_NE(aberto, nullptr);
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(giFormsAbertos, 1);

    // Minimised and chosen again: the same window comes back to the front, not loaded again.
    aberto->parentWidget()->showMinimized();
    sbMostraForm("frm_Cad_Lojas_1");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_FALSE(aberto->parentWidget()->isMinimized());
    EXPECT_EQ(area->activeSubWindow()->widget(), aberto);
    EXPECT_EQ(giFormsAbertos, 1);

    area->closeAllSubWindows();
    // The closed sub-windows are destroyed only through deferred deletion; without this flush the
    // form would still be found open and counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fnFormAberto("frm_Cad_Lojas_1"), nullptr);
    EXPECT_EQ(giFormsAbertos, 0);

    // A fresh show after closing builds a new instance: loads goes from 1 to 2 and the counter
    // from 0 back to 1.
    sbMostraForm("frm_Cad_Lojas_1");
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(giFormsAbertos, 1);
}

TEST_F(FormRegistryTest, ModalFormIsShownAndDestroyedWithoutCounting)
{
    QPointer<QDialog> mostrado;
    sbRegistraForm("frmConsProc", {FormEntry::Show::Modal, [&] {
                                       auto* dialogo = new QDialog;
                                       dialogo->setObjectName("frmConsProc");
                                       mostrado = dialogo;
                                       return dialogo;
                                   }});
    bool visto = false;
    // The script takes the place of the modal loop and inspects the dialog while it is shown.
    script.onModal([&](QDialog& dialogo) { visto = dialogo.objectName() == "frmConsProc"; });
    sbMostraForm("frmConsProc");
    EXPECT_TRUE(visto);
    // A null QPointer proves the dialog was deleted once the modal show returned.
    EXPECT_TRUE(mostrado.isNull());
    EXPECT_EQ(giFormsAbertos, 0);
}

TEST_F(FormRegistryTest, UnregisteredFormShowsNothing)
{
    // An unknown name has no entry, and showing it must add no sub-window.
    EXPECT_EQ(fnFormRegistrado("frmRelat"), nullptr);
    sbMostraForm("frmRelat");
    EXPECT_TRUE(area->subWindowList().isEmpty());
}
