#pragma once

#include "dbengine/ResultSet.h"
#include "dbengine/Session.h"
#include "support/ProgramFolderFixture.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// A test with its own reconciliation database: a fresh program folder (see
// ProgramFolderFixture) holding
//   dados/quoven.db   initialised from database/ (schema, views, procedures, seed rows),
//                     with the login login() / password();
//   dbconfig.cfg      the aliases "QUOVEN_SQL" (SQLOLEDB) and "QUOVEN_ORA" (MSDAORA), both
//                     on that one database.
// The database is built once per test program and copied for each test, so every test
// starts from the same rows and may change what it likes.
//
//   class MyTest : public DatabaseFixture {};
//   TEST_F(MyTest, Case) {
//       exec("INSERT INTO ... VALUES (...)");             // fixture rows, plain SQLite
//       auto session = openSession(dbengine::Dialect::Oracle);
//       ...
//       EXPECT_EQ(scalar("SELECT COUNT(*) FROM ...").toInt(), 1);
//   }
class DatabaseFixture : public ProgramFolderFixture {
protected:
    void SetUp() override;

    // The database source folder the database is made from: the project's database/
    // (QUOVEN_SOURCE_DIR/database). A test program may give a folder of its own.
    virtual QString databaseSource() const;

    static constexpr const char* kSqlServerAlias = "QUOVEN_SQL";
    static constexpr const char* kOracleAlias = "QUOVEN_ORA";

    // The connection string of the database in each dialect (paths relative to folder()).
    QString connectionString(dbengine::Dialect dialect = dbengine::Dialect::SqlServer) const;
    QString login() const;
    QString password() const;
    QString databaseFile() const;
    // The descriptor this process holds open on the database file (a session's), or -1.
    int databaseDescriptor() const;
    // Gives the database login another password and writes dbconfig.cfg anew with it.
    void setDatabasePassword(const QString& newPassword);

    // A session on the database, as the client's connection would open it.
    std::shared_ptr<dbengine::Session> openSession(dbengine::Dialect dialect = dbengine::Dialect::SqlServer) const;

    // Plain SQLite on the database file, for fixture rows and assertions: no dialect, no
    // login. exec() fails the test on an error; scalar() gives the first column of the first
    // row (a null QVariant when there is none); query() gives every row.
    void exec(const QString& sql) const;
    QVariant scalar(const QString& sql) const;
    dbengine::ResultSetPtr query(const QString& sql) const;

    // A user of the client whose profile of its own is granted the menu codes in the alias
    // (a menu item's menus need their own codes).
    void criaUsuario(const QString& login, const QList<int>& codigos, const char* alias = kSqlServerAlias) const;
    // Puts the access-control base apart: CTRACESSO names a copy of the database.
    void separaBaseAcesso();

private:
    QString m_password; // empty: the test program's own
};
