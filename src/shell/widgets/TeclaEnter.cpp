#include "shell/widgets/TeclaEnter.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

bool fnEnterDaLista(const QWidget* foco)
{
    if (!foco)
        return false;
    const auto* lista = qobject_cast<const QComboBox*>(foco);
    if (!lista)
        lista = qobject_cast<const QComboBox*>(foco->parentWidget());
    return lista && !lista->currentText().isEmpty();
}

void sbEnterClica(QWidget* form, QPushButton* botao)
{
    for (const auto tecla : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* atalho = new QShortcut(QKeySequence(tecla), form);
        atalho->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(atalho, &QShortcut::activated, botao, [atalho, botao, tecla] {
            QWidget* foco = QApplication::focusWidget();
            if (fnEnterDaLista(foco)) {
                // The shortcut took the key before the list saw it: the list gets it back, so
                // that an editable one takes its typed text as its entry. A key sent by the
                // program is offered to the shortcuts first, so this one stands aside meanwhile.
                const QPointer<QShortcut> guarda(atalho);
                atalho->setEnabled(false);
                QKeyEvent pressao(QEvent::KeyPress, tecla, Qt::NoModifier);
                QApplication::sendEvent(foco, &pressao);
                if (guarda)
                    guarda->setEnabled(true);
                return;
            }
            if (botao->isEnabled())
                botao->click();
        });
    }
}
