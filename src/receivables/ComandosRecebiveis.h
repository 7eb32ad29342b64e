#pragma once

#include <QDateTime>
#include <QString>

// The command texts of the receivables details and lists, each built in one place from
// values: texts and codes through fnAspas, numbers through fnNumeroSQL (run-time error 13,
// before any command runs, for a value that is no number), so no stored or typed text can
// change what a command does. The blanks between the arguments are those the staff's
// command log has always shown.
namespace recebiveis::comando {

// A text that reads as a date, written "DD/MM/YYYY"; any other text as it stands.
QString fnDataTexto(const QString& texto);

// The forecast of a key (the forecast detail's load).
QString precGrid(const QString& adm, const QString& loja, const QString& numeroRO, const QString& dataRO,
                 const QString& dataPag);

// The adjustments of a summary. With a real payment date (a text that reads as a date) the
// variant of a summary paid on another day, the date first. The RV number goes as the
// adjustments keep it: padded with blanks, or cut, to 12 characters.
QString ajGrid(const QString& dataPagReal, const QString& adm, const QString& numeroRV, const QString& dataRO,
               const QString& dataPag, const QString& loja);

// The transactions and parcels of a summary, over VW_CONCIL_GRID_PREC, in the dialect of
// strConexao. Run-time error 13 for a date box that does not read as a date.
QString sqlTransacoesPrevisao(const QString& adm, const QString& numeroRO, const QString& loja, const QString& dataRO,
                              const QString& dataPag, const QString& strConexao);

// The receipt of a key (the receipt detail's load).
QString recGrid(const QString& adm, const QString& loja, const QString& dataPag, const QString& banco);
// The manual reconciliations of a receipt.
QString cmanRec(const QString& adm, const QDateTime& dataPag, const QString& loja);
// The forecasts a receipt settles: one day, the administrator, the stores (a comma list of
// numbers) and the bank.
QString precRecebimento(const QDateTime& data, const QString& adm, const QString& lojas, const QString& banco);
// The transactions behind a row of the store view.
QString precLoja(const QString& produto, const QString& adm, const QString& loja, const QDateTime& dataPagamento,
                 const QDateTime& dataTransacao);

} // namespace recebiveis::comando
