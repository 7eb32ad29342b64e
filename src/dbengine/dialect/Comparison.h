#pragma once

// Text comparison as the servers make it, and the types of what a statement returns.
//
// Every text column of the database is declared with the collation QV_CI (case-insensitive,
// accent-sensitive, trailing blanks ignored, pt-BR order); QV_CS is the same order with case
// and trailing blanks deciding last, so it refines QV_CI. Indexes on text columns are built
// in QV_CI; the engine keeps a twin of each in QV_CS. A comparison is given the dialect's
// collation explicitly wherever a text is involved, so that a comparison between texts that
// are no columns (literals, variables, expressions) follows the server's rules too; it is
// never given to a comparison with a column of another kind, whose index would then go
// unused.

#include "dbengine/ResultReader.h"
#include "dbengine/dialect/SqlTree.h"

#include <QHash>
#include <QString>
#include <vector>

struct sqlite3;

namespace dbengine {

inline constexpr const char* kCaseInsensitive = "QV_CI";
inline constexpr const char* kCaseSensitive = "QV_CS";

// The declared kind of every column name of the database's tables and views (and of the
// temp tables a procedure makes). A name declared with two kinds counts as Other.
class SchemaKinds {
public:
    enum class Kind { Unknown, Text, Date, Number, Other };

    static SchemaKinds read(sqlite3* db);
    static Kind kindOfType(const QString& declaredType);

    Kind kindOf(const QString& column) const;
    void add(const QString& column, Kind kind);
    bool isEmpty() const { return m_kinds.isEmpty(); }
    // The columns of a table in their order; empty for an unknown table.
    QStringList columnsOf(const QString& table) const { return m_tables.value(table.toUpper()); }

private:
    QHash<QString, Kind> m_kinds;          // by upper-case name
    QHash<QString, QStringList> m_tables;  // by upper-case name
};

namespace dialect {

// Gives `collation` to the comparisons (=, <>, <, >, <=, >=, IN, BETWEEN) and to the ORDER
// BY and GROUP BY terms of `nodes` and of every group inside them, except where one side
// is a column of a kind other than text, and except an assignment of UPDATE ... SET.
void injectCollation(NodeList& nodes, const QString& collation, const SchemaKinds* schema);

// CREATE [TEMP] TABLE / ALTER TABLE ADD COLUMN: gives every VARCHAR, CHAR (and NVARCHAR,
// NCHAR, VARCHAR2, TEXT) column that has no COLLATE clause the database's collation QV_CI,
// and adds the kinds of the columns to `kinds` when given. Returns false when the
// statement is neither.
bool declareTextColumns(NodeList& statement, SchemaKinds* kinds = nullptr);

// The kind of each result column of a SELECT (the first of a compound) that SQLite cannot
// tell from a declared type: a date expression is a date, a text expression a text, anything
// else goes by its values. `variables` gives the kinds of @names (may be null).
std::vector<ColumnHint> resultHints(const NodeList& statement, const SchemaKinds* schema,
                                    const QHash<QString, SchemaKinds::Kind>* variables = nullptr);

// The kind of one expression's value as far as its text tells (a date column, a date
// function, a text function, a CASE or parentheses around them); FromValues when it cannot.
ColumnHint expressionHint(const NodeList& expression, const SchemaKinds* schema);

} // namespace dialect

// Registers the collations QV_CI and QV_CS and the functions whose text rules the servers
// fix (UPPER, LOWER folding accented letters; LIKE case-insensitive on SQL Server and
// case-sensitive on Oracle). Call on every opened connection; `oracle` picks LIKE's rule.
void registerComparison(sqlite3* db, bool oracle);

// The comparison of two UTF-8 texts as the collations make it (for tests and sorting).
int compareText(const char* a, int aLength, const char* b, int bLength, bool caseSensitive);

} // namespace dbengine
