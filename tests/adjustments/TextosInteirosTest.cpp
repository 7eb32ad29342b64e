// At its default size every window of the adjustment inquiry shows its usual texts whole:
// the captions, dates, store names and values of the analytic and synthetic lists and the
// read-only boxes of an adjustment's detail. The store has a name as long as a chain's usual
// ones.

#include "adjustments/AjustesFixture.h"

#include "adjustments/frmAjustes.h"
#include "adjustments/frmAjustesCons.h"
#include "support/TextosCortados.h"
#include "shell/widgets/GradeDados.h"

#include <QDialog>
#include <QRadioButton>

class TextosInteirosTest : public AjustesFixture, public ::testing::WithParamInterface<const char*> {
};

TEST_P(TextosInteirosTest, NenhumTextoCortado)
{
    exec("UPDATE CNC_LOJA SET Loj_Nome_Loja = 'Loja 0101 Nordeste' WHERE Loj_Numero_Loja = 11");
    entra(QStringLiteral("Raizu"), GetParam());
    frmAjustesCons* form = abreConsulta();
    ASSERT_TRUE(form);
    semPeriodos(form);
    QStringList vistas;
    const auto inteira = [&vistas](QDialog& janela) {
        vistas << janela.objectName();
        QApplication::processEvents();
        EXPECT_EQ(fnTextosCortados(janela), QStringList()) << janela.objectName().toStdString();
    };
    ui.onModal([&](QDialog& lista) {
        inteira(lista);
        auto* grade = static_cast<frmAjustes&>(lista).grade();
        grade->selectRow(0);
        ui.onModal(inteira);
        clica(&lista, "cmdSelecionar");
    });
    clica(form, "cmdLocalizar");
    form->findChild<QRadioButton*>(QStringLiteral("optVisualiza_1"))->click();
    escolhe(form, "dcTipoAjuste", QStringLiteral("ALUGUEL DE POS/PIN"));
    ui.onModal(inteira);
    clica(form, "cmdLocalizar");
    EXPECT_EQ(vistas, QStringList({"frmAjustes", "frmAjustes_Det", "frmAjustes2"}));
}

INSTANTIATE_TEST_SUITE_P(Dialetos, TextosInteirosTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
