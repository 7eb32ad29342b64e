#pragma once

#include "dbengine/ResultSet.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace ado {

// A client-side, read-only result set with a current row, as the forms read it: fields by
// name without regard to case, BOF/EOF, moves, a record count, a filter and a sort order.
// A recordset with no source is closed (a command that returned no rows).
class Recordset {
public:
    Recordset() = default;
    explicit Recordset(dbengine::ResultSetPtr source);

    bool isOpen() const { return bool(m_source); }
    const dbengine::ResultSetPtr& source() const { return m_source; }
    void close();

    // Filter: the rows whose values meet the expression, such as "SC_Codigo = '01'",
    // "Adm_Codigo_Admin IN (1, 2)", comparisons (=, <>, <, >, <=, >=, LIKE with * or %),
    // "col IS [NOT] NULL", joined by AND / OR, grouped in parentheses. Texts compare without
    // regard to case. An empty filter shows every row. Run-time error 3001 for an expression
    // that cannot be read or names an unknown column. Setting it goes to the first row.
    const QString& filter() const { return m_filter; }
    void setFilter(const QString& expression);

    // Sort order: "col [ASC|DESC], ...", stable; Null sorts before any value. An empty order
    // is the order of the source. Run-time error 3265 for an unknown column.
    const QString& sort() const { return m_sort; }
    void setSort(const QString& order);

    // Runs the command that produced the rows again and shows the new rows, under the same
    // filter and sort order. Run-time error 3704 on a recordset that no command produced.
    void setRequery(std::function<dbengine::ResultSetPtr()> requery) { m_requery = std::move(requery); }
    void requery();

    // Rows as they are seen now (after filter and sort).
    int recordCount() const { return m_allRows ? (m_source ? m_source->rowCount() : 0) : int(m_rows.size()); }
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // 1-based position of the current row; 0 when on BOF or EOF.
    int absolutePosition() const;
    void setAbsolutePosition(int position);

    int fieldCount() const;
    QString fieldName(int index) const;
    dbengine::ColumnType fieldType(int index) const;
    int fieldIndex(const QString& name) const; // -1 when missing

    // The current row's value; a null QVariant for Null. Run-time error 3265 for an
    // unknown name or a position outside the fields, 3021 when there is no current row.
    QVariant field(const QString& name) const;
    QVariant field(int index) const;

    // A cell of the visible rows by position, for grids (row 0-based).
    QVariant value(int row, int column) const;
    // The source row behind a visible row.
    int sourceRow(int row) const { return m_allRows ? row : m_rows[std::size_t(row)]; }

protected:
    // Replaces the visible rows (filter and sort) and goes to the first.
    void setVisibleRows(std::vector<int> rows);

private:
    void requireOpen() const;
    void requireField(int index) const; // 3265 outside the fields
    void applyView();

    dbengine::ResultSetPtr m_source;
    std::vector<int> m_rows;
    // No filter and no sort: the rows are the source's own, in order, without a list of them
    // (a command's one-row result is read field by field and let go).
    bool m_allRows = true;
    int m_current = 0; // index of the visible rows; -1 is BOF, recordCount() is EOF
    QString m_filter;
    QString m_sort;
    std::function<bool(int)> m_filterTest; // on source rows
    std::vector<std::pair<int, bool>> m_sortKeys; // column, descending
    std::function<dbengine::ResultSetPtr()> m_requery;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

} // namespace ado
