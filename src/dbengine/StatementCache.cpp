/*
 * Keeps one connection's prepared statements keyed by their UTF-8 text, each entry owning its
 * sqlite3_stmt until the cache clears or is destroyed. prepare returns the cached entry for a
 * repeated text, or prepares and stores a new one. columnsOf describes an entry's columns lazily.
 */
#include "dbengine/StatementCache.h"

#include <sqlite3.h>

namespace dbengine {

StatementCache::StatementCache(sqlite3* db, int capacity)
    : m_db(db), m_capacity(capacity)
{
}

StatementCache::~StatementCache()
{
    clear();
}

void StatementCache::clear()
{
    for (CachedStatement* entry : std::as_const(m_entries)) {
        sqlite3_finalize(entry->stmt);
        delete entry;
    }
    m_entries.clear();
}

CachedStatement* StatementCache::prepare(const QByteArray& sql, int& rc)
{
    // A text SQLite refused is never stored, so it is prepared again on each call.
    if (CachedStatement* entry = m_entries.value(sql))
        return entry;
    // Reaching capacity drops every entry at once; pointers from earlier calls then dangle.
    if (m_entries.size() >= m_capacity)
        clear();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    rc = sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK)
        return nullptr;
    auto* entry = new CachedStatement;
    entry->stmt = stmt;
    // With a null tail the whole text counts as consumed.
    entry->consumed = tail ? int(tail - sql.constData()) : int(sql.size());
    m_entries.insert(sql, entry);
    return entry;
}

const StatementColumns& StatementCache::columnsOf(CachedStatement& entry, const std::vector<ColumnHint>& hints)
{
    // A statement that SQLite prepared again after a schema change may return other columns.
    const int reprepared = sqlite3_stmt_status(entry.stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (!entry.described || entry.reprepared != reprepared) {
        entry.columns = ResultReader::describe(entry.stmt, hints);
        entry.described = true;
        entry.reprepared = reprepared;
    }
    return entry.columns;
}

} // namespace dbengine
