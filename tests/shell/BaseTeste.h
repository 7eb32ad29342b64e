#pragma once

#include "dbengine/ConnectionString.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/Configuracao.h"
#include "support/DatabaseFixture.h"

#include <QDir>
#include <QFile>

// A database test of the shell helpers: the program's connection object on a fresh
// database, the run's login state reset, and the current alias in the dialect asked.
class BaseTeste : public DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        sbReiniciarCacheConexao();
        sbLimpaCacheConfig();
        goConexao = std::make_unique<cConexaoSQL>();
        gsSistema = QString::fromLatin1(kSqlServerAlias);
        gsUsuario = QStringLiteral("Raizu");
    }

    void TearDown() override
    {
        goConexao.reset();
        sbReiniciarCacheConexao();
        sbLimpaCacheConfig();
        DatabaseFixture::TearDown();
    }

    static QString alias(dbengine::Dialect dialeto)
    {
        return QString::fromLatin1(dialeto == dbengine::Dialect::Oracle ? kOracleAlias : kSqlServerAlias);
    }

    // A copy of the database under another catalog name, and its connection string.
    QString copiaBase(const QString& catalogo, dbengine::Dialect dialeto = dbengine::Dialect::SqlServer) const
    {
        const QString arquivo = QFileInfo(databaseFile()).dir().filePath(catalogo + QStringLiteral(".db"));
        EXPECT_TRUE(QFile::copy(databaseFile(), arquivo));
        QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return dbengine::makeConnectionString(dialeto, QStringLiteral("dados"), catalogo, login(), password());
    }

    // Plain SQLite on a copy made by copiaBase.
    void execEm(const QString& catalogo, const QString& sql) const
    {
        auto sessao = dbengine::Session::open(
            dbengine::makeConnectionString(dbengine::Dialect::SqlServer, QStringLiteral("dados"), catalogo, login(), password()),
            folder());
        sessao->execute(sql);
    }

    // dbconfig.cfg with the two aliases of the fixture and the extra lines.
    void escreveDbConfig(const QStringList& extras)
    {
        QStringList linhas = {QString::fromLatin1(kSqlServerAlias) + u'#' + connectionString(dbengine::Dialect::SqlServer),
                              QString::fromLatin1(kOracleAlias) + u'#' + connectionString(dbengine::Dialect::Oracle)};
        writeDbConfig(linhas + extras);
        sbReiniciarCacheConexao();
    }
};
