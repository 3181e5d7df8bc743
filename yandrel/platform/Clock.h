#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace yandrel {

// A local wall-clock time to the second, as the program stores and compares dates: the
// computer's local date and time, without a time zone.
class DateTime {
public:
    DateTime() = default;
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Accepts "YYYY-MM-DD HH:MM:SS" (or with 'T'), "YYYY-MM-DD", and "YYYY/M/D H:M:S".
    static std::optional<DateTime> parse(std::string_view text);

    // Seconds since 1970-01-01 00:00:00 local time.
    std::int64_t seconds() const { return seconds_; }
    DateTime plusSeconds(std::int64_t s) const { return fromSeconds(seconds_ + s); }
    static DateTime fromSeconds(std::int64_t s);

    // "YYYY-MM-DD HH:MM:SS": the stored form; text order is time order.
    std::string text() const;
    // "YYYYMMDDHHMMSS".
    std::string digits14() const;

    struct Parts {
        int year, month, day, hour, minute, second;
    };
    Parts parts() const;

    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t seconds_ = 0;
};

// Whole minute boundaries crossed from a to b (b later gives a positive count): a result
// fetched at 10:00:59 is 11 minutes old at 10:11:00 and 10 minutes old at 10:10:59.
std::int64_t minutesBetween(const DateTime& a, const DateTime& b);

// The source of "now" for everything that stores or compares times.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    DateTime now() const override;
};

// A clock that only moves when told to; used by tests and tools.
class SettableClock final : public Clock {
public:
    explicit SettableClock(DateTime start = DateTime::fromParts(2026, 1, 1)) : now_(start) {}
    DateTime now() const override { return now_; }
    void set(DateTime t) { now_ = t; }
    void advance(std::chrono::seconds s) { now_ = now_.plusSeconds(s.count()); }

private:
    DateTime now_;
};

} // namespace yandrel
