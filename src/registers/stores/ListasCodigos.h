#pragma once

#include <QString>
#include <QStringList>

// The code lists that the keyboard-edited grids of the output-file and origin-code
// registers hold, as the registers store them.
namespace cadlojas {

// One pass of closing up the origin codes after one was emptied: the first empty code
// takes the code right below it, the scan goes on below the code filled, and the list then
// loses its last row (never its only one). A single gap closes; of two adjacent gaps, one.
QStringList compactarCodigos(QStringList codigos);

// The document types of an administrator's row of events, as stored: the codes of the
// cells that are not blank, unchanged, joined by ";" ("A1", "", "C3" give "A1;C3"); the
// empty text when every cell is blank.
QString listaTiposDocumento(const QStringList& eventos);

} // namespace cadlojas
