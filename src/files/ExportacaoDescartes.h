#pragma once

#include "files/SelecaoArqProc.h"

#include <QString>

// The export files of the four discard tabs of the discard log: a header of the file's
// column names, then one line per row of the tab's result set in the order the grid shows
// them; every value in double quotes as the result set gives its text (Null empty, nothing
// escaped, texts untrimmed), ";" between, CR LF after each line, single-byte text. Card
// numbers ("INFO_TRANS", "NUM_CARTAO") are masked. 34 columns for transactions, 24 for
// forecasts, 29 for adjustments, 19 for receipts.

// The caption of the export dialog of a discard tab.
QString fnTituloExportacaoDescartes(FonteLog fonte);

// The header line of a discard tab's file, without its line end.
QString fnCabecalhoDescartes(FonteLog fonte);

// Writes the tab's rows to the file (created, or replaced) and shows the outcome: "Exportação
// concluída!", one of the three file-access warnings, or the error box of exports. The
// result set is left on its first row when the file was written.
void sbExportaDescartes(FonteLog fonte, const QString& caminho, ado::Recordset& rs);
