// A window of the main window closed while its own code waits on a modal form: a screen reader or an automation presses its Sair, which modality does not stop. The
// window goes with what it had open, and the code that waited never runs on a freed form.
// The registers have the same case in tests/access/RegistrosTest.cpp.

#include "shell/login/LoginFixture.h"
#include "support/BotaoAcessivel.h"
#include "support/JanelaPrincipal.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace {

struct Caso {
    const char* menu;   // the menu item's caption path
    const char* botao;  // what opens the modal form
};

// Inquiries: their print's choice of report (kept by the form between prints, or made for
// one print) and a modal filter form of the form's own.
const Caso kCasos[] = {
    {"Resultados > Conciliação > Por Transação/Parcela", "cmdImprime"},
    {"Resultados > Consulta Ajustes", "cmdImprime"},
    {"Resultados > Arquivos Processados", "cmdLog"},
};

} // namespace

class SairComModalAbertoTest : public LoginFixture {
protected:
    void TearDown() override
    {
        principal.reset();
        LoginFixture::TearDown();
    }

    std::unique_ptr<JanelaPrincipal> principal;
};

TEST_F(SairComModalAbertoTest, AJanelaFechaComOQueTinhaAberto)
{
    principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.menu);
        ASSERT_TRUE(principal->escolhe(QString::fromUtf8(caso.menu)));
        const QPointer<QMdiSubWindow> janela = principal->area().activeSubWindow();
        ASSERT_TRUE(janela);
        const QPointer<QWidget> form = janela->widget();
        auto sair = [&] {
            sbPressionaAcessivel(campo<QAbstractButton>(*form, "cmdSair"));
            EXPECT_FALSE(janela && janela->isVisible()) << "the window closes at once";
        };
        bool mostrada = false;
        script.onModal([&](QDialog& lista) {
            mostrada = lista.isVisible();
            sair();
            EXPECT_FALSE(lista.isVisible()) << "the modal form stays open without its window";
        });
        QTest::mouseClick(campo<QPushButton>(*form, caso.botao), Qt::LeftButton);
        EXPECT_TRUE(mostrada);
        JanelaPrincipal::processa();
        EXPECT_FALSE(form);
        EXPECT_FALSE(janela);
        EXPECT_TRUE(principal->janelas().isEmpty());
        EXPECT_TRUE(script.boxes().empty()) << "shown for a window that went: " << script.lastBox().text.toStdString();
    }
}
