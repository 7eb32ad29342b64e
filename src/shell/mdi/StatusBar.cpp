/*
 * Builds a status bar of six sunken label panels and refreshes its date and time panels every
 * second. Each panel knows its 1-based number and raises the bar's panelDblClick with it, so
 * listeners connect to the bar and not to a panel. The accessors take 1-based numbers: outside 1
 * to 6 they give nullptr or an empty text, or do nothing.
 */
#include "shell/mdi/StatusBar.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QTimer>

namespace {

class Panel : public QLabel {
public:
    Panel(int numero, StatusBar* barra) : QLabel(barra), m_numero(numero), m_barra(barra)
    {
        setObjectName(QStringLiteral("Panel%1").arg(numero));
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QLabel::mouseDoubleClickEvent(event);
        // The signal is emitted on the bar, not the panel, so one connection on the bar covers all
        // six panels.
        emit m_barra->panelDblClick(m_numero);
    }

private:
    int m_numero;
    StatusBar* m_barra;
};

} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("sbMDI"));
    setSizeGripEnabled(false);
    // logicalDpiX is the pixels in one logical inch, so this width makes panels 3 to 6 one inch
    // wide.
    const int polegada = logicalDpiX();
    for (int i = 0; i < 6; ++i) {
        auto* painel = new Panel(i + 1, this);
        m_panels[std::size_t(i)] = painel;
        if (i >= 2)
            painel->setFixedWidth(polegada);
        // Only index 1, panel 2, has stretch 1 and takes the width left over.
        addPermanentWidget(painel, i == 1 ? 1 : 0);
    }
    // Indices 4 and 5 are panels 5 and 6, the date and the time.
    m_panels[4]->setAlignment(Qt::AlignCenter);
    m_panels[5]->setAlignment(Qt::AlignCenter);
    m_relogio = new QTimer(this);
    connect(m_relogio, &QTimer::timeout, this, &StatusBar::atualizaRelogio);
    m_relogio->start(1000);
    // Filled once here so the date and time show before the first timeout a second later.
    atualizaRelogio();
}

QLabel* StatusBar::panel(int numero) const
{
    // Example: panel(3) is m_panels[2]; panel(0) and panel(7) give nullptr.
    return numero >= 1 && numero <= 6 ? m_panels[std::size_t(numero - 1)] : nullptr;
}

QString StatusBar::panelText(int numero) const
{
    const QLabel* painel = panel(numero);
    return painel ? painel->text() : QString();
}

void StatusBar::setPanelText(int numero, const QString& text)
{
    if (QLabel* painel = panel(numero))
        painel->setText(text);
}

void StatusBar::atualizaRelogio()
{
    const QDateTime agora = QDateTime::currentDateTime();
    m_panels[4]->setText(agora.toString(QStringLiteral("dd/MM/yyyy")));
    m_panels[5]->setText(agora.toString(QStringLiteral("HH:mm")));
}
