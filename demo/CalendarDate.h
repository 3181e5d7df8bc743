#pragma once

#include <optional>
#include <string>

namespace yandrel::demo {

// A day of the proleptic Gregorian calendar, as flight dates are written on the booking pages.
struct CalendarDate {
    int year = 2000;
    int month = 1; // 1..12
    int day = 1;

    static CalendarDate today();
    static std::optional<CalendarDate> make(int year, int month, int day);
    // "2025-03-15"
    static std::optional<CalendarDate> parseIso(const std::string& text);

    CalendarDate plusDays(int days) const;
    int weekday() const; // 1 = Monday .. 7 = Sunday, the booking system's day-of-week digits
    long dayNumber() const;

    std::string iso() const;            // 2025-03-15
    std::string ddMmmYy() const;        // 15MAR25
    std::string ddMmm() const;          // 15MAR
    std::string chineseWeekday() const; // 星期六

    auto operator<=>(const CalendarDate&) const = default;
};

// "JAN".."DEC" to 1..12, 0 when unknown.
int monthFromAbbreviation(const std::string& mmm);
const char* monthAbbreviation(int month);

} // namespace yandrel::demo
