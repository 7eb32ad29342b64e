#pragma once

// The program's entry routine: creates the one connection object of the run and shows the
// login dialog, then returns; the program runs on while a window is open.
void Main();

// What goes when the event loop has ended, before the program's statics: the windows (and
// with them the recordsets of their forms), then the connection object. The engine's pool
// of idle connections is a static of its own, gone after main() returns: nothing may give a
// connection back to it after that.
void sbDescarregaPrograma();
