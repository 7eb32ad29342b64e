#pragma once

// Small behaviours of the data boxes that several registers of this subsystem share.

#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace cadlojas {

// A "Procurar" button, and a read-only path box with its button on one row, after its
// label when it has one.
QPushButton* fnBotaoProcurar(const QString& objectName);
// A date picker or an editable combo as high as the text box inside it needs, so that its
// text is never cut; returns the control.
QWidget* fnAlturaDoTexto(QWidget* controle);
QWidget* fnLinhaComBotao(QLineEdit* caixa, QPushButton* botao, QLabel* rotulo = nullptr);

// Whenever the control gets the focus, the tab that holds it comes to the front.
void sbMostraAbaAoFocar(QWidget* controle, QTabWidget* abas, int aba);

// When the focus leaves the box for another control of the form and its text is not a
// number (the empty text neither), the notice (information icon, the program's title) and
// the box is set to "0"; with `retomaFoco` the box takes the focus back.
void sbExigeNumeroAoSair(QLineEdit* caixa, const QString& aviso, bool retomaFoco);

// The whole number a box holds, rounded to the nearest (a half to the even neighbour);
// nothing when its text is not a number.
std::optional<qint64> fnNumeroInteiro(const QString& texto);

// The open-file dialog that picks an executable file, starting at `atual`: the full path of
// the file chosen, or nothing when the user cancelled, so the caller's box stays as it was.
std::optional<QString> fnEscolheArquivo(QWidget* pai, const QString& titulo, const QString& filtro,
                                        const QString& atual);

} // namespace cadlojas
