#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

// The button of the window that a screen reader announces by that name (the name its
// accessible interface gives), as a user who does not see the pictures finds it; nullptr
// when there is none.
QAbstractButton* fnBotaoAcessivel(const QWidget& janela, const QString& nome);

// Presses the button as a screen reader or an automation does, through the press action of
// its accessible interface, which no modal window stops; returns once the click it animates
// has happened (or the button went with its window).
void sbPressionaAcessivel(QAbstractButton* botao);
