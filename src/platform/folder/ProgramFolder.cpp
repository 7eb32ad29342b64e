/*
 * Finds the program folder, taking a cleaned environment override before the executable's folder,
 * and builds paths inside it with the platform's separators.
 */
#include "platform/folder/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

QString programFolder()
{
    const QString home = qEnvironmentVariable("QUOVEN_HOME");
    if (!home.isEmpty())
        return QDir::toNativeSeparators(QDir::cleanPath(home));
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString programPath(const QString& relative)
{
    return QDir::toNativeSeparators(QDir(programFolder()).filePath(relative));
}
