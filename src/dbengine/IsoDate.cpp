#include "dbengine/IsoDate.h"

#include <array>
#include <cstdint>
#include <cstring>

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

// A local date costs a look at the system's time zone when it is made (a file check every
// time), and the dates of a result repeat: each thread keeps the last dates it read, by
// their text.
struct RememberedDate {
    std::array<char, 32> text{};
    qsizetype length = -1;
    QDateTime value;
};

RememberedDate& remembered(const char* text, qsizetype length)
{
    thread_local std::array<RememberedDate, 256> dates;
    std::uint32_t hash = 2166136261u;
    for (qsizetype i = 0; i < length; ++i)
        hash = (hash ^ std::uint8_t(text[i])) * 16777619u;
    return dates[hash % dates.size()];
}

// A number below 100 as two digits at `out`.
void twoDigits(char* out, int value)
{
    out[0] = char('0' + value / 10);
    out[1] = char('0' + value % 10);
}

} // namespace

std::optional<QDateTime> parseIsoDate(const char* text, qsizetype length)
{
    const bool fits = length < qsizetype(sizeof(RememberedDate::text));
    RememberedDate* kept = fits ? &remembered(text, length) : nullptr;
    if (kept && kept->length == length && std::memcmp(kept->text.data(), text, std::size_t(length)) == 0)
        return kept->value;
    QDate date;
    QTime time;
    if (!parseIsoParts(text, length, date, time))
        return std::nullopt;
    const QDateTime value(date, time);
    if (kept) {
        std::memcpy(kept->text.data(), text, std::size_t(length));
        kept->length = length;
        kept->value = value;
    }
    return value;
}

bool isIsoDate(const char* text, qsizetype length)
{
    QDate date;
    QTime time;
    return parseIsoParts(text, length, date, time);
}

QString storedDate(const QDateTime& value, bool dayOnly)
{
    const QDate date = value.date();
    // The calendar's parts read at once: each of year(), month() and day() works them all out.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (!value.isValid() || year < 1000 || year > 9999) {
        if (dayOnly)
            return value.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
        return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    // Written digit by digit: the locale's formatting costs more than the rest of a cell.
    const QTime time = dayOnly ? QTime(0, 0) : value.time();
    char text[] = "0000-00-00 00:00:00";
    twoDigits(text, year / 100);
    twoDigits(text + 2, year % 100);
    twoDigits(text + 5, month);
    twoDigits(text + 8, day);
    twoDigits(text + 11, time.hour());
    twoDigits(text + 14, time.minute());
    twoDigits(text + 17, time.second());
    return QString::fromLatin1(text, 19);
}

} // namespace dbengine
