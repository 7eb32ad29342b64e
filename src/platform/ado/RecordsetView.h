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

// Sorts visible rows (source row numbers) by one column in the order compareCells gives,
// ties keeping their order, reading the stored cells directly: a million rows in a fraction
// of a second. False, with the rows untouched, for a column whose cells it cannot order
// that way (the caller sorts them cell by cell then).
bool sortByOneKey(std::vector<int>& rows, const dbengine::ResultSet& source, int column, bool descending);

// Orders two cells of one column: Null first, numbers and dates by value, texts without
// regard to case.
int compareCells(const QVariant& a, const QVariant& b);

} // namespace ado::view
