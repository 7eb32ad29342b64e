#pragma once

#include "dbengine/ResultSet.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace ado {

// A client-side, read-only result set with a current row, as the forms read it: fields by
// name without regard to case, BOF/EOF, moves, a record count. A recordset with no source
// is closed (a command that returned no rows).
class Recordset {
public:
    Recordset() = default;
    explicit Recordset(dbengine::ResultSetPtr source);

    bool isOpen() const { return bool(m_source); }
    const dbengine::ResultSetPtr& source() const { return m_source; }

    // Rows as they are seen now (after filter and sort).
    int recordCount() const { return int(m_rows.size()); }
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
    // unknown name, 3021 when there is no current row.
    QVariant field(const QString& name) const;
    QVariant field(int index) const;

    // A cell of the visible rows by position, for grids (row 0-based).
    QVariant value(int row, int column) const;
    // The source row behind a visible row.
    int sourceRow(int row) const { return m_rows[std::size_t(row)]; }

protected:
    // Replaces the visible rows (filter and sort) and goes to the first.
    void setVisibleRows(std::vector<int> rows);

private:
    void requireOpen() const;

    dbengine::ResultSetPtr m_source;
    std::vector<int> m_rows;
    int m_current = 0; // index into m_rows; -1 is BOF, recordCount() is EOF
};

using RecordsetPtr = std::shared_ptr<Recordset>;

} // namespace ado
