#pragma once

namespace ui {

// How long a command runs before its progress window shows, in milliseconds; negative:
// never (the tests' script sets that, and a test that wants the window asks for it).
int progressDelay();
void setProgressDelay(int milliseconds);

} // namespace ui
