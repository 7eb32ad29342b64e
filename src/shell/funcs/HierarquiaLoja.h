#pragma once

#include <QString>
#include <QtGlobal>

// The numbers of the stores of a store's hierarchy on the current base, as a comma list
// to stand inside "IN (" ... ")": with bComLoja the store itself and every store below it;
// without, only the stores below it (possibly none, ""). A database error, no row or a
// Null list reaches the caller as a run-time error.
QString fnHierarquiaLoja(qint16 iLoja, bool bComLoja);
