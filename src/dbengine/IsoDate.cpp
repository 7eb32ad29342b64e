#include "dbengine/IsoDate.h"

namespace dbengine {

namespace {

// Reads `count` digits at `at`; -1 when any is not a digit.
int digits(const char* text, qsizetype at, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "HH:MM:SS[.fff]" at `at` up to `length`; false when malformed.
bool parseTime(const char* text, qsizetype at, qsizetype length, QTime& time)
{
    if (length - at < 8 || text[at + 2] != ':' || text[at + 5] != ':')
        return false;
    const int hour = digits(text, at, 2), minute = digits(text, at + 3, 2), second = digits(text, at + 6, 2);
    if (hour < 0 || minute < 0 || second < 0)
        return false;
    int msec = 0;
    qsizetype next = at + 8;
    if (next < length) {
        if (text[next] != '.')
            return false;
        int scale = 100;
        for (++next; next < length; ++next) {
            const char c = text[next];
            if (c < '0' || c > '9')
                return false;
            msec += (c - '0') * scale;
            scale /= 10;
        }
    }
    if (!QTime::isValid(hour, minute, second, msec))
        return false;
    time = QTime(hour, minute, second, msec);
    return true;
}

// Reads an ISO date and time into its parts; false when the text is none.
bool parseIsoParts(const char* text, qsizetype length, QDate& date, QTime& time)
{
    if (length < 10 || text[4] != '-' || text[7] != '-')
        return false;
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    if (year < 0 || month < 0 || day < 0 || !QDate::isValid(year, month, day))
        return false;
    date = QDate(year, month, day);
    time = QTime(0, 0);
    return length == 10 || ((text[10] == ' ' || text[10] == 'T') && parseTime(text, 11, length, time));
}

} // namespace

std::optional<QDateTime> parseIsoDate(const char* text, qsizetype length)
{
    QDate date;
    QTime time;
    if (!parseIsoParts(text, length, date, time))
        return std::nullopt;
    return QDateTime(date, time);
}

bool isIsoDate(const char* text, qsizetype length)
{
    QDate date;
    QTime time;
    return parseIsoParts(text, length, date, time);
}

QString storedDate(const QDateTime& value, bool dayOnly)
{
    if (dayOnly)
        return value.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace dbengine
