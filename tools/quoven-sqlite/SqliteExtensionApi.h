#pragma once

// Included ahead of every source of the extension: SQLite's functions become calls through
// the routines that the loading program hands to the extension's entry point.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
