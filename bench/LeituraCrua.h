#pragma once

#include <QByteArray>
#include <cstddef>

struct sqlite3;

// The baseline of the search figures: one SQL text run through a raw sqlite3_stmt that
// reads every value of every row by its type. The bytes read are summed so that nothing
// can be optimised away; the figures print them. Throws std::runtime_error with SQLite's
// message when the text does not prepare.
struct LeituraCrua {
    int linhas = 0;
    std::size_t bytes = 0;
};
LeituraCrua leTudoCru(sqlite3* db, const QByteArray& sql);
