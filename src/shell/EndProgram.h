#pragma once

#include <functional>

// Ends the program at once: no window is unloaded and nothing is asked ("&Sair", Cancel in
// the login). Tests put a recorder in its place.
void sbEncerraPrograma();

// Replaces what sbEncerraPrograma does; an empty function restores leaving the event loop.
void sbDefineEncerramento(std::function<void()> encerramento);
