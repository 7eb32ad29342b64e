#pragma once

#include "dbengine/Session.h"

#include <QVariant>

namespace dbengine {

// The value a procedure parameter receives for a caller's argument, converted to the
// declared type as the servers convert a call's arguments: INTEGER -> qlonglong (a
// fraction is cut), NUMERIC(p,s) -> double rounded to s places, VARCHAR(n) -> QString,
// CHAR(n) -> QString without its trailing blanks (the servers compare CHAR values
// without them), DATE/DATETIME -> ISO text (DATE at 00:00:00), LIST -> JSON text (jsonList).
// NULL stays NULL; an empty text is NULL for every type but the texts, and for the texts
// too on Oracle.
// Throws EngineError (not a number, not a date, text too long, number too large).
QVariant convertArgument(const QVariant& argument, const ParamInfo& param, Dialect dialect);

// A list argument as the JSON text a procedure reads with in_list(): an IN(...) group is an
// array (json_each reads its items too), a NOT IN (...) group {"not_in": [...]}.
QString jsonList(const QVariant& argument);

} // namespace dbengine
