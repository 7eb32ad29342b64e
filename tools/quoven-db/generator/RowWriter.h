#pragma once

#include <QtGlobal>
#include <initializer_list>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace volume {

// Inserts rows into one table through one prepared statement, the values bound in the
// order the columns were named. A row whose values do not match the columns in number,
// or that the database refuses, throws std::runtime_error naming the table.
//
//   RowWriter lojas(db, "CNC_LOJA", {"Loj_Numero_Loja", "Loj_Nome_Loja"});
//   lojas.integer(10).text("Matriz").insert();
class RowWriter {
public:
    RowWriter(sqlite3* db, const char* table, std::initializer_list<const char*> columns);
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    RowWriter& text(const char* value);
    RowWriter& text(const std::string& value) { return text(value.c_str()); }
    RowWriter& integer(qint64 value);
    // Money kept in cents, stored as the number of reais.
    RowWriter& money(qint64 cents);
    RowWriter& real(double value);
    RowWriter& null();
    // A text, or Null when it is empty.
    RowWriter& optionalText(const char* value) { return value && *value ? text(value) : null(); }

    void insert();
    qint64 rows() const { return m_rows; }

private:
    int next();

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    std::string m_table;
    int m_columns = 0;
    int m_bound = 0;
    qint64 m_rows = 0;
};

} // namespace volume
