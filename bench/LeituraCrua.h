#pragma once

#include "Figure.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <cstddef>
#include <functional>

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

// A search figure: `clique` (from the click on Localizar to the list's first screen; it
// leaves the list's row count in `linhasLista`) against the search's SQL text, as the engine
// translates it, read raw on the base `arquivo`, best of `rounds`; the events left by one
// click are processed before the next, untimed, as the program's event loop does. `rotulo`
// begins the note.
// Throws std::runtime_error when the list and the raw reading have different rows.
FigureResult buscaContraCrua(const QString& arquivo, const QString& sql, int rounds, const std::function<void()>& clique,
                             const int& linhasLista, const QString& rotulo, double limite);

// The floor of any list: the raw reading of `sql`, its rows kept in a plain table model and
// shown once, painted offscreen, in a plain QTableView of `tamanho`. Returns the rows read.
// Throws std::runtime_error as leTudoCru.
int leEMostraCru(sqlite3* db, const QByteArray& sql, const QSize& tamanho);

// As buscaContraCrua, against that floor: the search's text, as the engine translates it,
// read raw and shown in a plain table view of `tamanho`.
FigureResult buscaContraLista(const QString& arquivo, const QString& sql, int rounds, const std::function<void()>& clique,
                              const int& linhasLista, const QString& rotulo, double limite, const QSize& tamanho);
