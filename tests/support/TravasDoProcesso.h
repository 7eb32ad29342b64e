#pragma once

#include <QString>
#include <QStringList>

// The record locks this process holds, as /proc/locks lists them: kind, access, file (device
// and inode) and range, sorted. A descriptor of a locked file that the process closes drops
// them all, whichever descriptor took them: a test compares them before and after.
QStringList travasDoProcesso();

// Whether one of `travas` is on the file `caminho`.
bool travaEm(const QStringList& travas, const QString& caminho);
