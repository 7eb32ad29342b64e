#include "support/BotaoAcessivel.h"

#include <QAbstractButton>
#include <QAccessible>

QAbstractButton* fnBotaoAcessivel(const QWidget& janela, const QString& nome)
{
    for (QAbstractButton* botao : janela.findChildren<QAbstractButton*>()) {
        const QAccessibleInterface* acesso = QAccessible::queryAccessibleInterface(botao);
        if (acesso && acesso->text(QAccessible::Name) == nome)
            return botao;
    }
    return nullptr;
}
