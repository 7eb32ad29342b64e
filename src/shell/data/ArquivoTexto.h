#pragma once

#include <QString>
#include <QStringList>

// Plain text files of the program folder. Failures raise the run time's file errors:
// 75 "Path/File access error" when the file cannot be opened or created, 57 "Device I/O
// error" when it cannot be read or written.

// The lines of a configuration file of the program folder, read as every reader of those
// files reads them (platform/folder/ConfigFile.h).
QStringList fnLerLinhasTexto(const QString& sCaminho);

// Appends the text to the file (creating it when missing), or replaces the file when
// bAnexar is false. The text is written as UTF-8. The files are the program's logs, which
// may quote commands and their data: they are readable and writable by their owner only,
// whatever the umask, as the database is.
void sbGravarTexto(const QString& sCaminho, const QString& sTexto, bool bAnexar);
