/*
 * Builds one INSERT statement from the table and column names, prepares it once and finalizes it
 * in the destructor. Each typed binder takes its parameter index from next(), which counts the
 * values bound so far and refuses one past the column count. insert() then checks the row is
 * complete, runs the statement, resets it and counts the row.
 */
#include "generator/RowWriter.h"

#include <sqlite3.h>
#include <stdexcept>

namespace volume {

RowWriter::RowWriter(sqlite3* db, const char* table, std::initializer_list<const char*> columns)
    : m_db(db), m_table(table), m_columns(int(columns.size()))
{
    // For columns {"A", "B"} the loop yields names "A, B" and marks "?, ?".
    std::string names, marks;
    for (const char* column : columns) {
        names += names.empty() ? "" : ", ";
        names += column;
        marks += marks.empty() ? "?" : ", ?";
    }
    const std::string sql = "INSERT INTO " + m_table + " (" + names + ") VALUES (" + marks + ")";
    if (sqlite3_prepare_v3(m_db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(m_table + ": " + sqlite3_errmsg(m_db));
}

RowWriter::~RowWriter()
{
    sqlite3_finalize(m_stmt);
}

int RowWriter::next()
{
    if (m_bound >= m_columns)
        throw std::runtime_error(m_table + ": more values than columns");
    // Parameters are numbered from 1, so the first value of a row gets index 1 and the last gets
    // m_columns.
    return ++m_bound;
}

RowWriter& RowWriter::text(const char* value)
{
    // SQLITE_TRANSIENT has SQLite copy the text, so the caller's buffer may go away once this
    // returns.
    sqlite3_bind_text(m_stmt, next(), value, -1, SQLITE_TRANSIENT);
    return *this;
}

RowWriter& RowWriter::integer(qint64 value)
{
    sqlite3_bind_int64(m_stmt, next(), value);
    return *this;
}

RowWriter& RowWriter::money(qint64 cents)
{
    // 12345 cents binds the double 123.45.
    sqlite3_bind_double(m_stmt, next(), double(cents) / 100.0);
    return *this;
}

RowWriter& RowWriter::real(double value)
{
    sqlite3_bind_double(m_stmt, next(), value);
    return *this;
}

RowWriter& RowWriter::null()
{
    sqlite3_bind_null(m_stmt, next());
    return *this;
}

void RowWriter::insert()
{
    if (m_bound != m_columns)
        throw std::runtime_error(m_table + ": " + std::to_string(m_bound) + " values for " + std::to_string(m_columns)
                                 + " columns");
    const int rc = sqlite3_step(m_stmt);
    // The reset and the zeroed count come before the result is checked, so a refused row still
    // leaves the writer ready for the next one.
    sqlite3_reset(m_stmt);
    m_bound = 0;
    if (rc != SQLITE_DONE)
        throw std::runtime_error(m_table + ": " + sqlite3_errmsg(m_db));
    ++m_rows;
}

} // namespace volume
