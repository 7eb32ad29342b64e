/*
 * Gives each test a fresh temporary program folder. SetUp points QUOVEN_HOME at it and clears the
 * cached connection aliases and machine-wide settings. TearDown clears any fixed clock time and
 * puts QUOVEN_HOME back as it was, set or unset. The file helpers resolve paths inside that
 * folder.
 */
#include "support/ProgramFolderFixture.h"

#include "platform/clock/Clock.h"
#include "platform/registry/Registry.h"
#include "shell/data/ConfigConexao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void ProgramFolderFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    // Whether the variable existed is kept apart from its value, so a variable that was unset is
    // unset again rather than left set to empty.
    m_hadHome = qEnvironmentVariableIsSet("QUOVEN_HOME");
    m_previousHome = qgetenv("QUOVEN_HOME");
    qputenv("QUOVEN_HOME", m_dir.path().toLocal8Bit());
    // A new program folder is a new run for the alias resolver and the machine-wide
    // settings: neither may answer with what the previous test's files held.
    sbReiniciarCacheConexao();
    registry::forgetSettings();
}

void ProgramFolderFixture::TearDown()
{
    appclock::setFixedNow({});
    if (m_hadHome)
        qputenv("QUOVEN_HOME", m_previousHome);
    else
        qunsetenv("QUOVEN_HOME");
}

QString ProgramFolderFixture::path(const QString& relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

void ProgramFolderFixture::writeDbConfig(const QStringList& lines) const
{
    // Every line, the last included, ends in CR LF: {"a#x","b#y"} is written as "a#x\r\nb#y\r\n".
    writeFile(QStringLiteral("dbconfig.cfg"), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

void ProgramFolderFixture::writeFile(const QString& relative, const QByteArray& content) const
{
    const QString full = path(relative);
    // Parent folders of a nested relative path are created first, so "sub/x.cfg" can be written
    // into an empty folder.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << full.toStdString();
    file.write(content);
}

QByteArray ProgramFolderFixture::readFile(const QString& relative) const
{
    QFile file(path(relative));
    // A missing or unreadable file reads as an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
