/*
 * Holds two pieces of process state: the progress delay, 500 ms until set, and the task factory.
 * startLongTask calls the factory only when one was installed, and otherwise returns null.
 */
#include "platform/ui/Progress.h"

namespace ui {

namespace {
int delay = 500;

std::function<std::unique_ptr<LongTask>(const QString&)>& factory()
{
    static std::function<std::unique_ptr<LongTask>(const QString&)> f;
    return f;
}
} // namespace

int progressDelay()
{
    return delay;
}

void setProgressDelay(int milliseconds)
{
    delay = milliseconds;
}

void setLongTaskFactory(std::function<std::unique_ptr<LongTask>(const QString&)> f)
{
    factory() = std::move(f);
}

std::unique_ptr<LongTask> startLongTask(const QString& action)
{
    return factory() ? factory()(action) : nullptr;
}

} // namespace ui
