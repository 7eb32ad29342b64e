#pragma once

#include <QString>

// The program folder: QUOVEN_HOME when set, else the folder of the executable. It holds
// dbconfig.cfg, the logs and the "Relatorios" folder.
QString programFolder();

// A path inside the program folder, with the platform's separators.
QString programPath(const QString& relative);
