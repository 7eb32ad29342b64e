#pragma once

#include <QString>

class QAbstractItemView;
class QFont;
class QLineEdit;
class QTableView;
class QWidget;

// Widths that let a text show whole, measured with the font that draws it: the grids size
// their columns with them and the read-only boxes of the detail windows follow their text.
namespace largura {

// Content wider than this many average characters is left to scroll within its column or
// box: a long description does not stretch the window past the screen.
constexpr int kMaximoCaracteres = 60;

// The width a cell of the view needs to show the text whole in the font (the style's text
// margins and the grid line counted).
int fnLarguraCelula(const QAbstractItemView& vista, const QFont& fonte, const QString& texto);
// The widest text a date pattern ("dd/mm/yyyy", "dd/mm/yy hh:mm") gives; "" for a pattern
// that is not a date's.
QString fnAmostraData(const QString& padrao);
// The width of kMaximoCaracteres average characters of the font.
int fnLarguraMaxima(const QFont& fonte);

// Makes a read-only box at least as wide as the text it shows (up to kMaximoCaracteres
// average characters), every time its text changes: the layout then widens the window.
void fnCaixaAjustaAoTexto(QLineEdit* caixa);
// The width the box needs to show the text whole.
int fnLarguraCaixa(const QLineEdit& caixa, const QString& texto);

// The width a window needs for its caption to show whole in its title bar.
int fnLarguraTitulo(const QWidget& janela);

// Makes a grid at least as wide as its columns of `colunas` pixels side by side, with its
// frame, its row header and the room of a vertical scroll bar, up to what the screen leaves
// beside the frame of its window: the layouts then widen the window, so that every column
// shows whole without scrolling. A grid only grows: a narrower content later keeps the
// window as it is.
void fnGradeMostraColunas(QTableView& grade, int colunas);
// Carries what a control needs now up through the layouts around it to its window (an MDI
// window's layout then widens the window), instead of leaving it to a later layout pass:
// a pass asked for while the window was hidden (its frame being changed) never comes.
void sbLevaTamanhoAJanela(QWidget& controle);

} // namespace largura
