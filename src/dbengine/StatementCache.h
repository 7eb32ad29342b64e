#pragma once

#include "dbengine/ResultReader.h"

#include <QByteArray>
#include <QHash>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace dbengine {

// A prepared statement kept for reuse, with the columns it returns.
struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    int consumed = 0; // bytes of the text that the statement took (the rest is the tail)
    StatementColumns columns;
    bool described = false;
    int reprepared = 0; // SQLite's count of its own new preparations when `columns` was described
};

// The prepared statements of one connection, keyed by their text: a command that comes
// again costs a hash lookup instead of a parse. When full it starts afresh.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db, int capacity = 256);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The first statement of `sql` (UTF-8). Returns nullptr with `rc` set when SQLite
    // refuses it; an entry whose stmt is null when the text holds no statement (blanks or
    // comments only). The entry stays valid until the next call.
    CachedStatement* prepare(const QByteArray& sql, int& rc);

    // The columns of a cached statement, described on first use and again after SQLite
    // prepared it anew for a changed schema. Ask after the statement's first step.
    static const StatementColumns& columnsOf(CachedStatement& entry, const std::vector<ColumnHint>& hints = {});

    void clear();

private:
    sqlite3* m_db;
    int m_capacity;
    QHash<QByteArray, CachedStatement*> m_entries;
};

} // namespace dbengine
