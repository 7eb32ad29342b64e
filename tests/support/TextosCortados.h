#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The texts a window cuts at its present size, each told as "<control>: <where> \"<text>\"":
// - the window itself when it reaches outside its MDI area (an MDI window) or the screen;
// - every grid (a table view): the grid when it is shown but not whole inside the window; a
//   column that lies outside the grid's visible area, wholly or in part (shown only by
//   scrolling); the captions of its header and the texts of its first rows, in the font each
//   is drawn with, against the width of their column (the texts of the last column when it
//   stretches to the grid's edge are left out);
// - every read-only text box: its text against the room inside the box;
// - every list: a line that is not inside the list's visible area;
// - a window's caption against its width, beside the title bar's icon and buttons.
// The window must have been laid out (shown).
QStringList fnTextosCortados(const QWidget& janela, int linhas = 50);
