/*
 * Returns the fixed moment while one is valid, else the system clock.
 */
#include "platform/clock/Clock.h"

namespace appclock {

namespace {
QDateTime g_fixed;
}

QDateTime now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

void setFixedNow(const QDateTime& moment)
{
    g_fixed = moment;
}

} // namespace appclock
