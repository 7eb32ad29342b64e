#include "shell/widgets/Validacao.h"

#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QWidget>

namespace {

// The focus moved by the user's hand: a click, Tab or an access key. The focus a window
// loses when it is deactivated, hidden or destroyed, or that a popup takes, runs nothing.
bool vemDoUsuario(Qt::FocusReason motivo)
{
    return motivo == Qt::MouseFocusReason || motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason
        || motivo == Qt::ShortcutFocusReason;
}

class FiltroFoco : public QObject {
public:
    FiltroFoco(QWidget* controle, QEvent::Type tipo, std::function<void()> acao)
        : QObject(controle), m_tipo(tipo), m_acao(std::move(acao))
    {
    }

    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != m_tipo)
            return false;
        if (vemDoUsuario(static_cast<QFocusEvent*>(evento)->reason()))
            m_acao();
        return false;
    }

private:
    QEvent::Type m_tipo;
    std::function<void()> m_acao;
};

} // namespace

void sbAoSair(QWidget* controle, std::function<void()> validacao)
{
    controle->installEventFilter(new FiltroFoco(controle, QEvent::FocusOut, std::move(validacao)));
}

void sbAoEntrar(QWidget* controle, std::function<void()> acao)
{
    controle->installEventFilter(new FiltroFoco(controle, QEvent::FocusIn, std::move(acao)));
}
