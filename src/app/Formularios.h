#pragma once

// Registers with the main window's menu the forms of every subsystem built into the
// program, each subsystem through its own routine. The program calls it at start, and so
// do the tests that open forms through the menu.
void sbRegistraForms();
