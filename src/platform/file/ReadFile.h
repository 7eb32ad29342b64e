#pragma once

#include <QFile>
#include <QString>

namespace userfile {

// Opens `file` to read the file `path` names (a definition, an image, a settings file), unless
// it is a file of a database this program has open or a journal beside one: reading opens the
// file, and the close would drop the locks the connections hold on it
// (dbengine::openUnlessOwnDatabase). False, with the cause in `cause` when given ("é um arquivo
// da base de dados em uso", or the system's words).
bool openToRead(QFile& file, const QString& path, QString* cause = nullptr);

} // namespace userfile
