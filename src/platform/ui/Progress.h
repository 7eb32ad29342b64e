#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace ui {

// How long a command runs before its progress window shows, in milliseconds; negative:
// never (the tests' script sets that, and a test that wants the window asks for it).
int progressDelay();
void setProgressDelay(int milliseconds);

// A long task of this thread that is not one database command (a print): while it lives,
// the program shows the progress window its searches show, and the database commands of
// the thread report to it. step() keeps the screen painted; false once the user asked to
// stop (the task then ends and fails).
class LongTask {
public:
    virtual ~LongTask() = default;
    virtual bool step() = 0;
};

// The program installs what makes its tasks; without it startLongTask() gives null (no
// window, nothing to cancel). `action` is what the window says the task does ("Gravando o
// PDF..."); empty: the window's usual words for reading rows.
void setLongTaskFactory(std::function<std::unique_ptr<LongTask>(const QString& action)> factory);
std::unique_ptr<LongTask> startLongTask(const QString& action = {});

} // namespace ui
