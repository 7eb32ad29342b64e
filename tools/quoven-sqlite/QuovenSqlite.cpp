// The entry point that SQLite calls when a program loads the extension
// (".load quoven_sqlite" in the sqlite3 shell, load_extension() elsewhere): it registers on
// that connection what the engine registers on its own.

#include "dbengine/dialect/Dialect.h"

SQLITE_EXTENSION_INIT1

extern "C" {

// The name SQLite derives from the file name quoven_sqlite.so.
__attribute__((visibility("default"))) int sqlite3_quovensqlite_init(sqlite3* db, char** /*error*/,
                                                                     const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    dbengine::registerDatabaseSql(db);
    return SQLITE_OK;
}

// The name a program that names no entry point tries first.
__attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char** error,
                                                                  const sqlite3_api_routines* api)
{
    return sqlite3_quovensqlite_init(db, error, api);
}

} // extern "C"
