// On a laptop's screen every form the menu opens has its controls within the user's reach,
// and the main window's area scrolls to a window larger than itself.

#include "platform/ui/Progress.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/mdi/MDIMain.h"
#include "shell/mdi/PasseioFixture.h"
#include "support/PasseioMenu.h"
#include "support/TelaTeste.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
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

// Whether the widget is part of what a scroll area's viewport holds, which scrolls into view.
bool rola(const QWidget* controle, const QWidget* janela)
{
    for (const QWidget* w = controle->parentWidget(); w && w != janela; w = w->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
        if (area && area->viewport() == w)
            return true;
    }
    return false;
}

// The widgets of a window that reach past its bottom edge, or past the bottom of the widget
// that holds them, where they are cut off: a layout taller than its window, a bar pushed out;
// and the window or a widget of it shorter than its layout needs, whose rows are squeezed
// into a strip.
QStringList cortadosEmbaixo(const QWidget& janela)
{
    QStringList cortados;
    QList<QWidget*> comLayout = janela.findChildren<QWidget*>();
    comLayout.prepend(const_cast<QWidget*>(&janela));
    for (const QWidget* w : comLayout) {
        if (!w->layout() || !w->isVisible() || (w != &janela && (w->isWindow() || rola(w, &janela))))
            continue;
        if (const int falta = w->layout()->totalMinimumSize().height() - w->height(); falta > 0)
            cortados << QStringLiteral("%1.%2 (%3) %4 pixels shorter than its layout")
                            .arg(janela.objectName(), w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                            .arg(falta);
    }
    const QWidget* quadro = qobject_cast<QMdiSubWindow*>(janela.parentWidget()) ? janela.parentWidget() : &janela;
    const auto fundo = [](const QWidget* w) { return w->mapToGlobal(QPoint(0, w->height() - 1)).y(); };
    const int fundoJanela = quadro->mapToGlobal(QPoint(0, quadro->contentsRect().bottom())).y();
    for (QWidget* controle : janela.findChildren<QWidget*>()) {
        if (!controle->isVisible() || controle->isWindow() || controle->size().isEmpty() || rola(controle, &janela))
            continue;
        const int ate = fundo(controle);
        const int limite = std::min(fundoJanela, fundo(controle->parentWidget()));
        if (ate > limite)
            cortados << QStringLiteral("%1.%2 (%3) %4 pixels past the bottom")
                            .arg(janela.objectName(), controle->objectName(), QString::fromLatin1(controle->metaObject()->className()))
                            .arg(ate - limite);
    }
    return cortados;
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
    QStringList cortados;
    const PasseioMenu passeio = fnPasseiaMenu(*principal, [&](const QWidget& janela) {
        const bool filha = qobject_cast<QMdiSubWindow*>(janela.parentWidget()) != nullptr;
        const QRect alcance = filha ? QRect(area.viewport()->mapToGlobal(QPoint(0, 0)), area.viewport()->size()) : tela;
        fora << foraDoAlcance(janela, alcance);
        cortados << cortadosEmbaixo(janela);
    });
    ui::installBackend(&script);
    EXPECT_EQ(fora, QStringList());
    EXPECT_EQ(cortados, QStringList());
    EXPECT_GE(passeio.forms.size(), 40u);
    // The window an export, a long search or a print shows while it runs.
    ui::setProgressDelay(0);
    {
        ProgressoConsulta progresso(QStringLiteral("Exportação cancelada."), QStringLiteral("Exportando..."));
        QTest::qWait(60); // past the interval between two rounds of painting
        progresso.passo();
        QDialog* janela = ProgressoConsulta::janelaAtual();
        ASSERT_TRUE(janela && janela->isVisible());
        EXPECT_EQ(foraDoAlcance(*janela, tela), QStringList());
        EXPECT_EQ(cortadosEmbaixo(*janela), QStringList());
    }
    ui::setProgressDelay(-1);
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
