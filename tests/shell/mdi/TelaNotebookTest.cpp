// On a laptop's screen every form the menu opens has its controls within the user's reach,
// and the main window's area scrolls to a window larger than itself.

#include "shell/mdi/MDIMain.h"
#include "shell/mdi/PasseioFixture.h"
#include "support/PasseioMenu.h"
#include "support/TelaTeste.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

namespace {

QString retangulo(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The controls of a window shown outside what the user can see without moving the window:
// the main window's area for an MDI window, the screen for a modal one.
QStringList foraDoAlcance(const QWidget& janela, const QRect& alcance)
{
    QStringList fora;
    for (QWidget* controle : janela.findChildren<QWidget*>()) {
        const bool botao = qobject_cast<QAbstractButton*>(controle) != nullptr;
        if (!controle->isVisible() || controle->size().isEmpty() || (!botao && !(controle->focusPolicy() & Qt::TabFocus)))
            continue;
        const QRect onde(controle->mapToGlobal(QPoint(0, 0)), controle->size());
        if (!alcance.contains(onde))
            fora << QStringLiteral("%1.%2 at %3, outside %4")
                        .arg(janela.objectName(), controle->objectName(), retangulo(onde), retangulo(alcance));
    }
    return fora;
}

} // namespace

class TelaNotebookTest : public PasseioFixture {};

TEST_F(TelaNotebookTest, CadaFormDoMenuTemSeusControlesNaTela)
{
    if (fnTamanhoTela() != kNotebook) {
        QString saida;
        EXPECT_TRUE(fnRodaNaTela(kNotebook, saida)) << saida.toStdString();
        return;
    }
    principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
    QMdiArea& area = principal->area();
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList fora;
    const PasseioMenu passeio = fnPasseiaMenu(*principal, [&](const QWidget& janela) {
        const bool filha = qobject_cast<QMdiSubWindow*>(janela.parentWidget()) != nullptr;
        const QRect alcance = filha ? QRect(area.viewport()->mapToGlobal(QPoint(0, 0)), area.viewport()->size()) : tela;
        fora << foraDoAlcance(janela, alcance);
    });
    ui::installBackend(&script);
    EXPECT_EQ(fora, QStringList());
    EXPECT_GE(passeio.forms.size(), 40u);
}

// A window larger than the area (a form grown for its grid's columns): the area's scroll bars
// bring its far corner into sight.
TEST_F(TelaNotebookTest, AreaRolaAteUmaJanelaMaiorQueEla)
{
    principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
    QMdiArea& area = principal->area();
    auto* form = new QWidget;
    form->setMinimumSize(area.viewport()->size() + QSize(300, 200));
    auto* canto = new QPushButton(QStringLiteral("Sai&r"), form);
    auto* layout = new QVBoxLayout(form);
    layout->addStretch(1);
    layout->addWidget(canto, 0, Qt::AlignRight);
    area.addSubWindow(form)->show();
    JanelaPrincipal::processa();

    QScrollBar* vertical = area.verticalScrollBar();
    QScrollBar* horizontal = area.horizontalScrollBar();
    ASSERT_TRUE(vertical->isVisible());
    ASSERT_TRUE(horizontal->isVisible());
    vertical->setValue(vertical->maximum());
    horizontal->setValue(horizontal->maximum());
    JanelaPrincipal::processa();
    const QRect viewport(area.viewport()->mapToGlobal(QPoint(0, 0)), area.viewport()->size());
    EXPECT_TRUE(viewport.contains(QRect(canto->mapToGlobal(QPoint(0, 0)), canto->size())));
}
