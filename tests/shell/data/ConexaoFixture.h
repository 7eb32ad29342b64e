#pragma once

#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "platform/registry/Registry.h"
#include "shell/data/cConexaoSQL.h"
#include "support/DatabaseFixture.h"

#include <QDir>
#include <functional>

// A connection object on a small database of stores and users of its own (see database/
// beside this file), with the machine-wide settings file in the test's program folder
// (missing until a test writes it) and the clock on a known day.
class ConexaoFixture : public DatabaseFixture {
protected:
    QString databaseSource() const override
    {
        return QDir(qEnvironmentVariable("QUOVEN_SOURCE_DIR")).filePath(QStringLiteral("tests/shell/data/database"));
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        qputenv("QUOVEN_REGISTRY", path("registry.reg").toLocal8Bit());
        appclock::setFixedNow(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
        gbStartLog = false;
        sql = connectionString(dbengine::Dialect::SqlServer);
        ora = connectionString(dbengine::Dialect::Oracle);
        conexao = std::make_unique<cConexaoSQL>();
    }

    void TearDown() override
    {
        conexao.reset();
        gbStartLog = false;
        qunsetenv("QUOVEN_REGISTRY");
        DatabaseFixture::TearDown();
    }

    // The error that `acao` raises; fails the test when it raises none.
    static RunTimeError falha(const std::function<void()>& acao)
    {
        try {
            acao();
        } catch (const RunTimeError& erro) {
            return erro;
        }
        ADD_FAILURE() << "no error was raised";
        return RunTimeError(0, {}, {});
    }

    QString errLog() const { return QString::fromUtf8(readFile("daSql.err")); }

    // Writes the machine-wide settings file, read by the connection objects made from now on
    // as by a program started afresh.
    void escreveConfiguracaoMaquina(const QString& texto) const
    {
        writeFile(QStringLiteral("registry.reg"), texto.toUtf8());
        registry::forgetSettings();
    }

    QString sql;
    QString ora;
    std::unique_ptr<cConexaoSQL> conexao;
};
