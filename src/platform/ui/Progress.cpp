#include "platform/ui/Progress.h"

namespace ui {

namespace {
int delay = 500;

std::function<std::unique_ptr<LongTask>()>& factory()
{
    static std::function<std::unique_ptr<LongTask>()> f;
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

void setLongTaskFactory(std::function<std::unique_ptr<LongTask>()> f)
{
    factory() = std::move(f);
}

std::unique_ptr<LongTask> startLongTask()
{
    return factory() ? factory()() : nullptr;
}

} // namespace ui
