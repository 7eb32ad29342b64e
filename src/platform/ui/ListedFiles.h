#pragma once

// The file dialogs and folder lists of the program (a save dialog, the print dialog's output
// file and its completion, the folder picker, a register's file picker) tell a file's icon
// and type from its name and its status alone, and never open it to read what it holds, as
// Qt's own icon provider does: a close of any descriptor of a file drops every lock the
// process holds on it, and the locks the database's connections hold on the database and
// its write-ahead log's index are what tell other programs (a second client, `quoven-db
// init --replace` or `upgrade`) that the database is in use. Listing the database's folder
// must leave them as they are.
namespace ui {

// Installs that for every file dialog and file system model of the application from now on,
// those that Qt makes inside its own dialogs included, and keeps every file dialog Qt's own
// (a desktop's native dialog would read the files it lists as well). Called once, after the
// application object is made.
void keepListedFilesClosed();

} // namespace ui
