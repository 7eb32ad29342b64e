#pragma once

#include <functional>

class QPrintDialog;
class QString;

// Qt's print dialog learns whether it may write its output file by opening it for appending,
// and closes it again, before it asks whether to write over it: a database file named there
// lost the locks the connections hold on it (the close of any descriptor of a file drops them
// all). The output file is judged instead without opening it: by `accepts`, which says itself
// why it refuses a file (the preview refuses a database's as its write would), then as Qt
// judges it, with Qt's own texts (a folder, a file the user may not write, the question before
// an existing file is written over), from the file's status alone. A print on a printer keeps
// Qt's own checks. The dialog stays open after a refusal.
namespace report {

void judgeOutputFileUnopened(QPrintDialog& dialog, std::function<bool(const QString& file)> accepts);

} // namespace report
