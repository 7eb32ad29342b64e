#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The account text: one account grid of an accounting data record in one string. Events in
// row order separated by ";" (none after the last), each event the codes of its non-empty
// cells in column order separated by "#". "11#12;21" is two events, the first with the
// codes 11 and 12, the second with 21; "11;;31" keeps the empty second event.
namespace contabil {

// Number of events of a text: its ";" parts, 0 for the empty text.
int qtdEventos(const QString& texto);

// Number of account positions: the most "#" codes of any event, never less than 1.
int fnQtdSubContas(const QString& texto);

// The code at position `posicao` of event `evento` (both from 0), or "" when there is none.
QString fnContaDoEvento(int posicao, int evento, const QString& texto);

// The text of a grid given as its event rows, each the texts of its position cells; cells
// blank after trimming are left out, so the codes close up to the left.
QString serializaContas(const QList<QStringList>& eventos);

} // namespace contabil
