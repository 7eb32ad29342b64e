#include "support/BotaoAcessivel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

QAbstractButton* fnBotaoAcessivel(const QWidget& janela, const QString& nome)
{
    for (QAbstractButton* botao : janela.findChildren<QAbstractButton*>()) {
        const QAccessibleInterface* acesso = QAccessible::queryAccessibleInterface(botao);
        if (acesso && acesso->text(QAccessible::Name) == nome)
            return botao;
    }
    return nullptr;
}

void sbPressionaAcessivel(QAbstractButton* botao)
{
    QAccessibleInterface* acesso = QAccessible::queryAccessibleInterface(botao);
    QAccessibleActionInterface* acoes = acesso ? acesso->actionInterface() : nullptr;
    if (!acoes || !acoes->actionNames().contains(QAccessibleActionInterface::pressAction())) {
        ADD_FAILURE() << "no press action on " << (botao ? botao->objectName().toStdString() : "a missing button");
        return;
    }
    const QPointer<QAbstractButton> vivo(botao);
    acoes->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWaitFor([&] { return !vivo || !vivo->isDown(); }, 5000);
}
