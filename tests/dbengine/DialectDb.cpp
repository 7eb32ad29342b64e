/*
 * Builds an in-memory SQLite database seeded with four Movto rows, then lets tests translate a
 * text in a dialect, run it and read back its rows, one column or one value. run does the work;
 * column and scalar only reshape its rows. Prepare and step failures become EngineError, while a
 * failing fixture or a result of the wrong shape throws std::runtime_error.
 */
#include "DialectDb.h"

#include <stdexcept>

namespace dbengine::test {

DialectDb::DialectDb()
{
    sqlite3_open(":memory:", &m_db);
    registerSqlFunctions(m_db);
    // The dates fall just before and just after midnight around the turn of the month, and row 3's
    // name holds a doubled quote, so range and quoting translations meet real edge rows.
    const char* fixture = R"(
        CREATE TABLE Movto (Id INTEGER PRIMARY KEY, Nome TEXT, Data TEXT, Flags INTEGER,
                            Valor REAL, Parc INTEGER, Parcs INTEGER, Obs TEXT);
        INSERT INTO Movto VALUES (1, 'Ana',     '2024-01-31 23:59:59', 5, 10.5, 2, 3, NULL);
        INSERT INTO Movto VALUES (2, 'Bia',     '2024-02-01 00:00:00', 4, 20.0, 0, 1, 'x');
        INSERT INTO Movto VALUES (3, 'O''Neil', '2024-02-01 23:59:59', 1, 0.5,  1, 1, NULL);
        INSERT INTO Movto VALUES (4, 'Duda',    '2024-02-02 00:00:00', 6, -3.0, 1, 2, 'y');
    )";
    char* error = nullptr;
    if (sqlite3_exec(m_db, fixture, nullptr, nullptr, &error) != SQLITE_OK)
        throw std::runtime_error(error);
}

DialectDb::~DialectDb() { sqlite3_close(m_db); }

std::vector<std::vector<QVariant>> DialectDb::run(const QString& text, Dialect dialect)
{
    const QByteArray sql = translateSql(text, dialect).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        throw EngineError(-1, QString::fromUtf8(sqlite3_errmsg(m_db)) + QStringLiteral(" in: ") + QString::fromUtf8(sql));
    std::vector<std::vector<QVariant>> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<QVariant> row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL: row.emplace_back(); break;
            case SQLITE_INTEGER: row.emplace_back(qlonglong(sqlite3_column_int64(stmt, c))); break;
            case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, c)); break;
            default: row.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
            }
        }
        rows.push_back(std::move(row));
    }
    // Read before finalize, so the message still describes the step that failed.
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        // A step failure is first offered to functionError, which may decode a function's message
        // into its EngineError; anything else gets native number -1.
        if (auto e = functionError(message))
            throw *e;
        throw EngineError(-1, message);
    }
    return rows;
}

QVariantList DialectDb::column(const QString& text, Dialect dialect)
{
    QVariantList values;
    for (const auto& row : run(text, dialect))
        values.push_back(row.at(0));
    return values;
}

QVariant DialectDb::scalar(const QString& text, Dialect dialect)
{
    const auto rows = run(text, dialect);
    if (rows.size() != 1 || rows[0].size() != 1)
        throw std::runtime_error("not a single value: " + text.toStdString());
    return rows[0][0];
}

} // namespace dbengine::test
