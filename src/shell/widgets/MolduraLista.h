#pragma once

#include <QList>
#include <QString>
#include <initializer_list>

class GradeDados;
class QLabel;
class QPushButton;
class QStatusBar;
class QWidget;

// The frame that the list dialogs of the inquiries share.
namespace moldura {

// A push button named as the form names it, which Enter does not press unless it is the
// dialog's default button.
QPushButton* botao(QWidget* pai, const QString& texto, const char* nome);

// The grid "dgCons" above the buttons, right-aligned, and the status bar "stBar" at the
// bottom.
void montaLista(QWidget* lista, GradeDados* grade, QStatusBar* barra, std::initializer_list<QPushButton*> botoes);

// The status bar's panels, as labels named "stBarPainel1" ... in order, sharing its width.
QList<QLabel*> paineis(QStatusBar* barra, int quantos);

} // namespace moldura
