#pragma once

#include <QString>

struct sqlite3;

// The rows the generator wrote, inserted again by raw SQLite into a database made from the
// tree's database/ folder: table by table, each after the tables it refers to, through
// prepared statements in one transaction, with a page cache of 256 MiB. The summaries' list
// of sales is left to the triggers that keep it.
struct CopiaGerada {
    double seconds = 0; // inserting and committing, reading the rows left out
    qint64 rows = 0;
};
const CopiaGerada& copiaGerada();

// Drops the triggers that keep the summaries' list of sales (CNC_VENDA_RESUMO); throws
// std::runtime_error.
void semResumos(sqlite3* db);
