#pragma once

#include "platform/ado/Recordset.h"

#include <QByteArray>
#include <QString>

// The transaction list's export file: a header line of 68 column names, then one line per
// row of the list's recordset in the list's current order (a header click's sort applies);
// every value in double quotes, ";" between values, CR LF after each line, in the
// single-byte Windows code page. Values are the row's columns trimmed of blanks (a few as
// stored), numbers and dates in their default regional text, with words for the status,
// entry-mode and modality codes, the card number masked, and, looked up in the business
// base, the names of the processed files and of the financial institution and the last
// manual reconciliation of each of the five movements. Values are not escaped: a quote or
// ";" inside a value is written as it stands, as the files' readers expect.
//
// Look-ups are cached: a file id or institution code that repeats is read once, and the
// manual reconciliations are read only for the transactions that have any (one call for
// the period of the list tells which).
//
// Writes the file at caminho (replacing it) and shows the outcome to the user itself:
// "Exportação concluída!", the file-access warnings or the error box of exports. The
// recordset's current row is left where it was.
void sbExportaConsulta(const QString& caminho, const ado::Recordset& rs);

// A number in its default regional text (decimal comma, no grouping, up to 15 significant
// digits, no trailing zeros) as the file writes it.
QByteArray fnNumeroExportacao(double valor);
