#pragma once

#include <QDateTime>

// The program's "now": the system clock, or a fixed moment that a test sets so that dated
// file names and date rules can be checked on a known day.
namespace appclock {

QDateTime now();

// Fixes now() to the given moment; an invalid QDateTime returns to the system clock.
void setFixedNow(const QDateTime& moment);

} // namespace appclock
