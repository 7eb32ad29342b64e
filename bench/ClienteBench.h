#pragma once

#include "BenchDatabase.h"
#include "EnvironmentValue.h"

struct sqlite3;
struct sqlite3_stmt;

// The client's own data layer on a figure's database while it lives: the database's folder
// as the program folder (with a settings file of its own), the alias BENCH in its
// dbconfig.cfg, the superuser logged in without the command log, and goConexao open.
class ClienteBench {
public:
    explicit ClienteBench(const BenchDatabase& database);
    ~ClienteBench();
    ClienteBench(const ClienteBench&) = delete;
    ClienteBench& operator=(const ClienteBench&) = delete;

private:
    EnvironmentValue m_home;
    EnvironmentValue m_registro;
};

// The baselines' raw statements: prepared once to be run many times, and one step of a
// statement that writes (then reset); both throw std::runtime_error.
sqlite3_stmt* preparaCru(sqlite3* db, const char* sql);
void executaCru(sqlite3* db, sqlite3_stmt* stmt);
