#pragma once

// The program's entry routine: creates the one connection object of the run and shows the
// login dialog, then returns; the program runs on while a window is open.
void Main();
