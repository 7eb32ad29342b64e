#pragma once

#include <QString>

#include <initializer_list>

class QAbstractButton;
class QDialog;
class QWidget;

// The button of the window that a screen reader announces by that name (the name its
// accessible interface gives), as a user who does not see the pictures finds it; nullptr
// when there is none.
QAbstractButton* fnBotaoAcessivel(const QWidget& janela, const QString& nome);

// Presses the button as a screen reader or an automation does, through the press action of
// its accessible interface, which no modal window stops; returns once the click it animates
// has happened (or the button went with its window).
void sbPressionaAcessivel(QAbstractButton* botao);

// Presses the window's "Sair" as a screen reader does while its code waits on the modal
// forms given (its lists, what they opened): whether every one of them closed with it.
bool fnSairFechaAbertos(const QWidget& janela, std::initializer_list<const QDialog*> abertos);
