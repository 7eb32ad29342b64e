#include "shell/widgets/Validacao.h"

#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QWidget>

namespace {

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
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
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
