#pragma once

#include "support/QtPrinters.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh program folder in a temporary directory, set as the program folder of the test
// (QUOVEN_HOME) for as long as the test runs.
class ProgramFolderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString folder() const { return m_dir.path(); }
    QString path(const QString& relative) const;

    // Writes dbconfig.cfg: one "alias#connection string" line per entry, CR LF ended.
    void writeDbConfig(const QStringList& lines) const;
    void writeFile(const QString& relative, const QByteArray& content) const;
    QByteArray readFile(const QString& relative) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previousHome;
    bool m_hadHome = false;
};
