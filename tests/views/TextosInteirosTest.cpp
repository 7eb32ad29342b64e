// The three management views as a user meets them: Localizar, found by the name a screen
// reader gives it, fills a grid whose every column shows whole inside the window (none
// behind the scroll bar), the window keeps a fixed frame, and Imprimir shows a printer.

#include "views/VisoesFixture.h"

#include "shell/Artwork.h"
#include "shell/widgets/GradeDados.h"
#include "support/BotaoAcessivel.h"
#include "support/TextosCortados.h"
#include "views/FormVisao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

QImage figura(const QIcon& icone)
{
    return icone.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TextosInteirosTest : public VisoesFixture, public ::testing::WithParamInterface<const char*> {
};

TEST_P(TextosInteirosTest, LocalizarMostraTodasAsColunas)
{
    exec("UPDATE CNC_LOJA SET Loj_Nome_Loja = 'Loja 0101 Nordeste Shopping' WHERE Loj_Numero_Loja = 11");
    entra(QStringLiteral("Raizu"), GetParam());
    for (const int codigo : {4631, 4630, 4629}) {
        SCOPED_TRACE(codigo);
        ASSERT_TRUE(principal->escolhe(codigo));
        auto* form = principal->formAtivo<FormVisao>();
        ASSERT_TRUE(form);
        auto* janela = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        ASSERT_TRUE(janela);
        EXPECT_TRUE(janela->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint)) << "the user cannot resize it";

        QAbstractButton* imprimir = fnBotaoAcessivel(*form, QStringLiteral("Imprimir"));
        ASSERT_EQ(imprimir, form->cmdImprime);
        EXPECT_EQ(figura(imprimir->icon()), figura(fnIconeImprimir())) << "a printer, not a floppy disk";

        QAbstractButton* localizar = fnBotaoAcessivel(*form, QStringLiteral("Localizar"));
        ASSERT_EQ(localizar, form->cmdLocalizar);
        QTest::mouseClick(localizar, Qt::LeftButton);
        EXPECT_TRUE(script.boxes().empty());
        EXPECT_GT(form->dgCons->model()->rowCount(), 1);
        QApplication::processEvents();
        EXPECT_EQ(fnTextosCortados(*janela), QStringList());
        janela->close();
        JanelaPrincipal::processa();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialetos, TextosInteirosTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
