#pragma once

#include "reports/ParametrosRelat.h"

#include <QString>

// The reports of the reports form that take a selection formula over a view instead of
// parameter fields: the auxiliary daily ledgers (4623, 4624) and the accounting forecast
// (4633). The pieces of the formulas, their blanks included, are the ones these report
// files were written for.
namespace relat {

// "DateTime (2004, 3, 5,0,0,0)": the date's numbers without leading zeros, then the time.
QString fnDateTimeFormula(const QDate& data, const char* hora);

// The formula sistema in slot 0 and the selection of the view of the ledger (4623: the
// administrators' settlements by the forecast of their first settlement, any other code:
// the TEF receipts by the transaction date): the administrator as text, the store as a
// number, the period when both texts ("DD/MM/YYYY") read as dates. Run-time error 13 for a
// store that is no whole number.
void sbFormulaDiarioAuxiliar(PlanoRelatorio& plano, const QString& admin, const QString& loja, const QString& inicio,
                             const QString& fim, int codigo);

// The formulas 0 to 4 of the accounting forecast (sistema and the filters as it prints
// them) and its selection: the administrator, the store, the period when both texts read as
// dates, and the transactions made before the reference date still to be paid at it.
void sbFormulaPrevisaoContabil(PlanoRelatorio& plano, const ComboValor& admin, const ComboValor& loja, const QString& dataRef,
                               const QString& inicio, const QString& fim);

} // namespace relat
