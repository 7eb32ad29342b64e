#pragma once

#include "platform/ado/Recordset.h"

#include <QDate>
#include <QString>

// The drill-down of the synthetic adjustment list: the adjustments behind one monthly row
// (administrator, store, adjustment type, movement month, payment month), read from the
// analytic view in the order of their dates. Only the row's own keys filter: whatever the
// query form chose besides (status, export, product) does not narrow the drill-down.
//
// The text is written as it has always been written, blanks included:
//   "          SELECT aj.*  FROM VW_AJUSTES_GRID aj WHERE aj.Adm_Codigo_Admin = '01'"
//   "   and Loj_Numero_Loja = 10   and TA_Codigo = 'AL'   and " <adjustment days, with time>
//   "   and " <payment days, whole days> " ORDER BY Aj_Data_Ajuste "
// Codes go in through fnAspas, the store from its number.

struct FiltroAjustes2 {
    QString adm;    // Adm_Codigo_Admin
    qint64 loja = 0; // Loj_Numero_Loja
    QString tipo;   // TA_Codigo
    QDate mesMov;   // first day of the movement month
    QDate mesPag;   // first day of the payment month
};

// The first day of a month written "YYYY/MM": the year in characters 1 to 4, the month in
// characters 6 and 7, whatever stands between. Run-time error 13 for a text that holds no
// such month.
QDate fnInicioMes(const QString& mes);
// The last day of the month that begins on inicio.
QDate fnFimMes(const QDate& inicio);

// The keys of the current row of the synthetic result set. Run-time error 94 for a Null
// key or month, 13 for a month or store that is not one, 3021 without a current row.
FiltroAjustes2 fnFiltroLinhaSintetica(const ado::Recordset& rs);

QString sqlAjustes2(const FiltroAjustes2& filtro, const QString& strConexao);
