/*
 * Date arithmetic for CalendarDate. Conversions to and from a day count since 1970-01-01 drive
 * plusDays, dayNumber and weekday. make validates fields, and parseIso reads ISO text through
 * make. The formatters write the booking system's date forms from one shared month table.
 */
#include "demo/CalendarDate.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace yandrel::demo {
namespace {

constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool leap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Requires month 1..12; make only reaches this after its month checks pass, because || stops
    // at the first failed bound.
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 (Howard Hinnant's civil-days algorithm) and back.
long civilToDays(int y, int m, int d)
{
    // Counts years from March, so February is the year's last month and a leap day falls at the
    // year's end.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // Day of the March-based year, e.g. 1 March gives (153*0+2)/5+0 = 0 and 29 February gives
    // (153*11+2)/5+28 = 365.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01, so 1970-01-01 maps to 0.
    return era * 146097 + doe - 719468;
}

CalendarDate daysToCivil(long z)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    return {y, m, d};
}

} // namespace

CalendarDate CalendarDate::today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<CalendarDate> CalendarDate::make(int year, int month, int day)
{
    // Years outside 1900..2999 and days past the month's end, such as 29 Feb 2025, give nullopt.
    if (year < 1900 || year > 2999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return CalendarDate{year, month, day};
}

std::optional<CalendarDate> CalendarDate::parseIso(const std::string& text)
{
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // Succeeds only with exactly three fields: any character after the day fills tail and makes
    // the count 4, so "2025-03-15x" is rejected.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3)
        return std::nullopt;
    return make(y, m, d);
}

long CalendarDate::dayNumber() const
{
    return civilToDays(year, month, day);
}

CalendarDate CalendarDate::plusDays(int days) const
{
    return daysToCivil(dayNumber() + days);
}

int CalendarDate::weekday() const
{
    // 1970-01-01 was a Thursday (4).
    const long n = dayNumber();
    // For 1970-01-01, n = 0 gives (0+3)%7+1 = 4, Thursday. The inner (n%7+7)%7 keeps dates before
    // 1970, with negative n, in range.
    return static_cast<int>(((n % 7 + 7) % 7 + 3) % 7) + 1;
}

std::string CalendarDate::iso() const
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

std::string CalendarDate::ddMmm() const
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%s", day, kMonths[month - 1]);
    return buf;
}

std::string CalendarDate::ddMmmYy() const
{
    char buf[16];
    // Two-digit year, e.g. 2025-03-15 gives "15MAR25".
    std::snprintf(buf, sizeof buf, "%02d%s%02d", day, kMonths[month - 1], year % 100);
    return buf;
}

std::string CalendarDate::chineseWeekday() const
{
    static constexpr const char* names[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    return names[weekday() - 1];
}

int monthFromAbbreviation(const std::string& mmm)
{
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (mmm == kMonths[i])
            return static_cast<int>(i) + 1;
    // The match is exact and case-sensitive, so "mar" gives 0.
    return 0;
}

const char* monthAbbreviation(int month)
{
    return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}

} // namespace yandrel::demo
