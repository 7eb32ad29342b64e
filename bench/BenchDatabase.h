#pragma once

#include "dbengine/Session.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

struct sqlite3;

// A database for a figure, made in a temporary program folder from a database source
// folder (default: bench/database of the source tree), with a raw SQLite connection beside
// the engine's session for the baselines.
class BenchDatabase {
public:
    explicit BenchDatabase(const QString& source = {});
    ~BenchDatabase();

    std::shared_ptr<dbengine::Session> openSession(dbengine::Dialect dialect = dbengine::Dialect::SqlServer) const;
    // The program folder the database lies in, and the client's connection string to it
    // (its paths relative to that folder).
    QString folder() const { return m_folder.path(); }
    QString connectionString(dbengine::Dialect dialect = dbengine::Dialect::SqlServer) const;
    sqlite3* raw() const { return m_raw; }
    // Runs SQLite text on the raw connection; throws std::runtime_error.
    void exec(const char* sql) const;
    // Replaces the database by a copy of `kept` (made by another run, so with another
    // password), brought to the source folder and opened with this run's login; throws
    // std::runtime_error.
    void replaceWith(const QString& kept);

private:
    QString file() const;

    QTemporaryDir m_folder;
    QString m_source;
    QString m_password;
    sqlite3* m_raw = nullptr;
};
