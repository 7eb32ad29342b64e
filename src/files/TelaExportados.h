#pragma once

#include <QString>

class QDateEdit;
class QDateTimeEdit;
class QIcon;
class QLabel;
class QPushButton;
class QWidget;

// Small pieces of layout that the forms of exports, interfaces, scheduled runs and the
// clean-up inquiry share.
namespace telaexp {

template <class W> W* nomeado(W* widget, const char* nome)
{
    widget->setObjectName(QLatin1String(nome));
    return widget;
}

// A push button that Enter does not press unless it is made the default button.
QPushButton* botao(QWidget* pai, const QString& texto, const char* nome);
// A picture button with its tooltip.
QPushButton* botaoIcone(QWidget* pai, const char* nome, const QIcon& icone, const QString& dica);
QDateEdit* seletorData(QWidget* pai, const char* nome);
QLabel* rotulo(QWidget* pai, const QString& texto, const char* nome = nullptr);

// Moves an MDI child (its subwindow when it has one) to 50, 50 twips of the main window.
void posicionaMdi(QWidget* form);

} // namespace telaexp
