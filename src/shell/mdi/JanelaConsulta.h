#pragma once

class QKeyEvent;
class QPushButton;
class QWidget;

// What the inquiry windows of the main window share.

// The form's MDI window gets a fixed frame without minimise and maximise boxes (the user
// cannot resize it; it still widens for its grids to show their columns) and stands at
// 50, 50 twips of the main window's client area (the form itself when it has no MDI window).
void sbFixaJanelaConsulta(QWidget* form);
// The same, done when the form is first shown, for a form that has no show of its own.
void sbFixaJanelaConsultaAoMostrar(QWidget* form);

// Enter clicks Localizar and Esc closes the form, as a window's default and cancel buttons
// do (Enter in a drop-down list whose list is open only chooses, see TeclaEnter.h); true
// when the key was one of them (the form's own handling ends there).
bool fnTeclaConsulta(QWidget* form, const QKeyEvent* evento, QPushButton* localizar);
