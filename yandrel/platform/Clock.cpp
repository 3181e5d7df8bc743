/*
 * Holds times as seconds since the Unix epoch, without a time zone. fromParts turns a calendar
 * date into days through std::chrono, and parts turns it back. floorDiv keeps both directions
 * correct for negative seconds. parse accepts a date with "-" or "/" and an optional time, and
 * checks that the date is real.
 */
#include "platform/Clock.h"

#include <cstdio>
#include <ctime>

namespace yandrel {
namespace {

using namespace std::chrono;

// Built-in division rounds toward zero; this rounds down, so -1 second gives day -1 rather than
// day 0, making parts() show the last second of the day before the epoch.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace

DateTime DateTime::fromSeconds(std::int64_t s)
{
    DateTime t;
    t.seconds_ = s;
    return t;
}

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second)
{
    const sys_days days{year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}}};
    return fromSeconds(std::int64_t{days.time_since_epoch().count()} * 86400 + hour * 3600 + minute * 60 + second);
}

std::optional<DateTime> DateTime::parse(std::string_view text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::string buf(text);
    char sep1 = 0, sep2 = 0;
    int n = std::sscanf(buf.c_str(), "%d%c%d%c%d", &y, &sep1, &mo, &sep2, &d);
    // Both separators must be the same, so "Y-M/D" is rejected.
    if (n != 5 || sep1 != sep2 || (sep1 != '-' && sep1 != '/'))
        return std::nullopt;
    // A time follows the first space or "T"; hour and minute are required, and missing seconds
    // stay 0.
    size_t space = buf.find_first_of(" T");
    if (space != std::string::npos && std::sscanf(buf.c_str() + space + 1, "%d:%d:%d", &h, &mi, &s) < 2)
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    const year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                             std::chrono::day{static_cast<unsigned>(d)}};
    // The range checks allow day 31 in any month; ok() rejects days the month lacks, such as 29
    // February outside leap years.
    if (!ymd.ok())
        return std::nullopt;
    return fromParts(y, mo, d, h, mi, s);
}

DateTime::Parts DateTime::parts() const
{
    const std::int64_t days = floorDiv(seconds_, 86400);
    // rest is always in 0..86399 because days was rounded down.
    const std::int64_t rest = seconds_ - days * 86400;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

std::string DateTime::text() const
{
    const Parts p = parts();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
    return buf;
}

std::string DateTime::digits14() const
{
    const Parts p = parts();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
    return buf;
}

std::int64_t minutesBetween(const DateTime& a, const DateTime& b)
{
    // Each time is floored to whole minutes first, so 10:00:59 to 10:01:00 counts as 1 minute.
    return floorDiv(b.seconds(), 60) - floorDiv(a.seconds(), 60);
}

DateTime SystemClock::now() const
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // Local wall-clock fields are stored as if they were UTC, so now() carries local time.
    return DateTime::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
}

} // namespace yandrel
