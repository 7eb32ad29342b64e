#pragma once

#include <cstdint>

namespace dbengine {

// A statement inside a transaction keeps the original of every page it changes in a
// statement journal, so that a failure takes back that statement alone. In the write-ahead
// log's mode no rollback journal holds those pages already, so the journal grows with what
// the statement touches: an UPDATE of every sale keeps as many pages as the sales' table and
// its indexes. The journal stays in memory up to kStatementJournalInMemory bytes and then
// goes on in a file of the system's temporary folder (SQLITE_TMPDIR, else TMPDIR, else
// /var/tmp, /usr/tmp or /tmp), unnamed and gone with the statement: memory stays bounded
// whatever one statement touches, and the many small statements of a long writer never open
// a file (past SQLite's own 64 KiB a sale inserted with the summaries' triggers opened one,
// and generating a business took more than twice as long).
//
// Called before the process's first connection (DatabaseHandle::open does): SQLite takes
// the setting only before it starts.
void setUpStatementJournals();

constexpr std::int64_t kStatementJournalInMemory = 4 << 20;

} // namespace dbengine
