#pragma once

#include <QStringList>

// The aliases the user may pick, from dbconfig.cfg in the program folder (the same file the
// connection resolver reads): one per entry, in file order, as written before the first
// "#" (not trimmed). Blank lines, lines that are no entry (no "#", or "#" first) and the
// reserved access-control alias CTRACESSO in any case or with blanks around it are left
// out. A missing file gives an empty list.
QStringList fnListaAliases();
