#pragma once

#include "dbengine/Session.h"
#include "support/DatabaseFixture.h"

#include <QDir>
#include <functional>

// The engine's tests run on a small database of their own (tests/dbengine/database): a few
// stores and movements, and procedures that read, write, refuse and fail.
class EngineFixture : public DatabaseFixture {
protected:
    QString databaseSource() const override
    {
        return QDir(qEnvironmentVariable("QUOVEN_SOURCE_DIR")).filePath(QStringLiteral("tests/dbengine/database"));
    }
};

// The native number and text of the EngineError that `action` throws; number -1 when it
// throws none.
struct Failure {
    int number = -1;
    QString text;
};

inline Failure failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const dbengine::EngineError& error) {
        return {error.nativeNumber(), error.text()};
    }
    return {};
}

inline const char* dialectName(dbengine::Dialect dialect)
{
    return dialect == dbengine::Dialect::Oracle ? "Oracle" : "SQL Server";
}

// A procedure call in each dialect's own form: "NAME args" or "CALL NAME(args)".
inline QString callText(dbengine::Dialect dialect, const char* name, const QString& arguments)
{
    return dialect == dbengine::Dialect::Oracle ? QStringLiteral("CALL %1(%2)").arg(QLatin1String(name), arguments)
                                                : QStringLiteral("%1 %2").arg(QLatin1String(name), arguments);
}
