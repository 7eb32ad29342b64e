#pragma once

#include "dbengine/ResultSet.h"

#include <QString>
#include <functional>
#include <vector>

// The filter and sort of a recordset, read from their expressions (see Recordset.h).
namespace ado::view {

// The test of a filter expression on a source row. RunTimeError 3001 when it cannot be read.
std::function<bool(int)> compileFilter(const QString& expression, const dbengine::ResultSet& rows);

// The keys of a sort order: column index and whether it is descending. RunTimeError 3265 for
// an unknown column.
std::vector<std::pair<int, bool>> compileSort(const QString& order, const dbengine::ResultSet& rows);

// Orders two cells of one column: Null first, numbers and dates by value, texts without
// regard to case.
int compareCells(const QVariant& a, const QVariant& b);

} // namespace ado::view
