#pragma once

// A raw in-memory SQLite database with the dialect functions registered and a few rows
// whose dates sit at the edges of a day: enough to run translated texts and see the rows.

#include "dbengine/dialect/Dialect.h"

#include <QVariant>
#include <sqlite3.h>
#include <vector>

namespace dbengine::test {

class DialectDb {
public:
    DialectDb();
    ~DialectDb();
    DialectDb(const DialectDb&) = delete;
    DialectDb& operator=(const DialectDb&) = delete;

    // Translates `text` in `dialect`, runs it and returns every row. A failure comes back
    // as the EngineError the server would give (decoded from a function's message), or as
    // EngineError(-1, SQLite's message) for anything else.
    std::vector<std::vector<QVariant>> run(const QString& text, Dialect dialect);
    // The first column of every row.
    QVariantList column(const QString& text, Dialect dialect);
    // The single value of a one-row, one-column result.
    QVariant scalar(const QString& text, Dialect dialect);

private:
    sqlite3* m_db = nullptr;
};

} // namespace dbengine::test
