#pragma once

#include <QString>
#include <QtGlobal>

// The numbers of the stores of a store's hierarchy on the current base, as a comma list
// to stand inside "IN (" ... ")": with bComLoja the store itself and every store below it;
// without, only the stores below it (possibly none, ""). Store numbers are whole numbers of
// the stores' own width: a store above 32767 has its hierarchy too. A database error, no
// row or a Null list reaches the caller as a run-time error.
QString fnHierarquiaLoja(qint32 iLoja, bool bComLoja);
