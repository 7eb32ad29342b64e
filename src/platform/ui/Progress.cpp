#include "platform/ui/Progress.h"

namespace ui {

namespace {
int delay = 500;
} // namespace

int progressDelay()
{
    return delay;
}

void setProgressDelay(int milliseconds)
{
    delay = milliseconds;
}

} // namespace ui
