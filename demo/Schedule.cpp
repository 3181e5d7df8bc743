/*
 * Generates deterministic flights, seat counts and fares from hashes of city codes, flight numbers
 * and dates. route builds every flight of a directed city pair. timetable filters that list by
 * airline, and flights then keeps only those operating on the date's weekday and fills in their
 * seat counts. legs pairs each day's flights with the pair's fares for the outbound trip and the
 * optional return. Because hashOf is fixed arithmetic rather than std::hash, every build gives the
 * same answers.
 */
#include "demo/Schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>

namespace yandrel::demo {
namespace {

// FNV-1a: a stable hash, so answers do not change between runs or builds.
std::uint32_t hashOf(const std::string& text)
{
    // 2166136261 and 16777619 are the 32-bit FNV offset basis and prime. Unsigned multiplication
    // wraps modulo 2^32.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Formats minutes since the departure day's midnight as HHMM and appends +1 for any later day. For
// example, 1510 minutes gives day 1 and 70 minutes left, so the result is "0110+1".
std::string clock(int minutes)
{
    char buf[16];
    const int day = minutes / (24 * 60);
    minutes %= 24 * 60;
    std::snprintf(buf, sizeof buf, "%02d%02d", minutes / 60, minutes % 60);
    return day > 0 ? std::string(buf) + "+1" : std::string(buf);
}

int roundToTen(double value)
{
    // lround rounds halves away from zero: 285 becomes 28.5, then 29, then 290.
    return static_cast<int>(std::lround(value / 10.0)) * 10;
}

// Fare of each booking class as a share of the economy fare.
constexpr double kClassShare[23] = {1.35, 0.9, 1.1, 0.45, 0.4,  0.85, 1.0,  1.3, 0.8,  0.75, 0.7, 0.65,
                                    0.35, 1.4, 0.6, 0.5,  0.55, 0.5,  0.45, 0.4, 0.35, 0.3,  1.2};

std::string seatsFor(const std::string& key, bool yCabin)
{
    // Economy: r of 0–11 (12 of 16 values) shows >9, and 12–15 show 6 to 9. Other classes: 0–2 are
    // sold out, 3–11 show 1 to 9, and 12–15 show >9.
    const std::uint32_t r = hashOf(key) % 16;
    if (yCabin)
        return r < 12 ? "&gt;9" : std::to_string(r - 6); // economy is seldom short of seats
    if (r < 3)
        return "0";
    if (r < 12)
        return std::to_string(r - 2);
    return "&gt;9";
}

std::vector<Flight> route(const City& from, const City& to)
{
    // The key is directional, so A to B and B to A get unrelated flight lists.
    const std::string key = from.code + to.code;
    const double km = Geography::distanceKm(from, to);
    const bool wide = km > 1500;
    const auto& airlines = Geography::airlines();
    // Each pair has between 4 and 8 flights.
    const int count = 4 + static_cast<int>(hashOf(key) % 5);
    // Block time assumes 720 km/h plus 30 minutes: 1440 km gives 120 + 30 = 150 minutes.
    const int block = static_cast<int>(km / 720.0 * 60.0) + 30;
    std::vector<Flight> flights;
    std::set<std::string> numbers;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t h = hashOf(key + "#" + std::to_string(i));
        Flight f;
        f.airline = &airlines[h % airlines.size()];
        int number = 1000 + static_cast<int>((h / 7) % 8000);
        // Bumps the number until the airline-plus-number string is new within this route, so no
        // two flights of the pair share a number. After bumps the number can pass 8999.
        while (!numbers.insert(f.airline->code + std::to_string(number)).second)
            ++number;
        f.number = f.airline->code + std::to_string(number);
        f.from = &from;
        f.to = &to;
        // Departures are spread evenly over 14 hours from 07:00, plus a 0–25 minute offset in
        // 5-minute steps. With 5 flights, flight 2 leaves at 420 + 2 × 168 = 756 minutes plus its
        // offset.
        const int departs = 7 * 60 + i * (14 * 60 / count) + static_cast<int>((h >> 8) % 6) * 5;
        f.departs = clock(departs);
        // Only pairs over 1500 km can have a stop, and about one flight in nine of those gets one.
        f.stops = wide && (h >> 12) % 9 == 0 ? 1 : 0;
        // Each stop adds 55 minutes, and the flight time is rounded up to a multiple of 5: a block
        // of 151 with no stop gives (151 + 4) / 5 × 5 = 155.
        f.arrives = clock(departs + (block + f.stops * 55 + 4) / 5 * 5);
        static const char* narrow[] = {"738", "320", "321", "319", "73G"};
        static const char* large[] = {"330", "333", "777", "787"};
        f.aircraft = wide ? large[(h >> 16) % 4] : narrow[(h >> 16) % 5];
        f.meal = km >= 800 ? "M" : "S";
        // The same hash bits choose among three patterns: 1357, Monday to Friday plus one weekend
        // day, or daily.
        f.days = (h >> 20) % 3 == 0 ? "1357" : (h >> 20) % 3 == 1 ? "12345" : "1234567";
        if ((h >> 20) % 3 == 1)
            f.days += (h >> 24) % 2 == 0 ? "6" : "7";
        flights.push_back(f);
    }
    return flights;
}

} // namespace

std::vector<Flight> Schedule::timetable(const City& from, const City& to, const std::string& airline)
{
    std::vector<Flight> all = route(from, to);
    // An empty airline keeps every flight; otherwise only exact code matches remain.
    std::erase_if(all, [&](const Flight& f) { return !airline.empty() && f.airline->code != airline; });
    return all;
}

std::vector<Flight> Schedule::flights(const City& from, const City& to, const CalendarDate& date,
                                      const std::string& airline)
{
    std::vector<Flight> day = timetable(from, to, airline);
    // Turns the weekday into the digit used in days, so a flight is kept only when that digit
    // appears in its days string.
    const char weekday = static_cast<char>('0' + date.weekday());
    std::erase_if(day, [&](const Flight& f) { return f.days.find(weekday) == std::string::npos; });
    const bool wide = Geography::distanceKm(from, to) > 1500;
    for (Flight& f : day) {
        // Seat keys combine flight number and ISO date, so counts change from day to day but
        // repeat for the same flight and date.
        const std::string key = f.number + date.iso();
        f.cabinSeats[0] = seatsFor(key + "F", false);
        // Business shows -- on pairs of 1500 km or less, the same distance threshold route uses
        // for wide-body aircraft.
        f.cabinSeats[1] = wide ? seatsFor(key + "C", false) : "--";
        f.cabinSeats[2] = seatsFor(key + "Y", true);
        for (int i = 0; i < 23; ++i) {
            const char letter = kClassLetters[i];
            // Classes not listed in the airline's classes string show -- instead of a count.
            f.classSeats[i] =
                f.airline->classes.find(letter) == std::string::npos ? "--" : seatsFor(key + letter, false);
        }
    }
    return day;
}

Fares Schedule::fares(const City& from, const City& to)
{
    Fares fares;
    // Economy is 0.78 yuan per km with a floor of 280, and first and business are 1.5 and 1.3
    // times that. For 1000 km: economy 780, first 1170, business 1014 rounded to 1010.
    const double y = std::max(280.0, Geography::distanceKm(from, to) * 0.78);
    fares.cabin = {roundToTen(y * 1.5), roundToTen(y * 1.3), roundToTen(y)};
    for (int i = 0; i < 23; ++i)
        fares.cls[i] = roundToTen(y * kClassShare[i]);
    return fares;
}

std::vector<Leg> Schedule::legs(const AvRequest& request)
{
    std::vector<Leg> legs;
    legs.push_back({request.from, request.to, request.date,
                    flights(*request.from, *request.to, request.date, request.airline),
                    fares(*request.from, *request.to)});
    // The return leg swaps the cities, so its flights come from the reverse pair's own key.
    if (request.returnDate)
        legs.push_back({request.to, request.from, *request.returnDate,
                        flights(*request.to, *request.from, *request.returnDate, request.airline),
                        fares(*request.to, *request.from)});
    return legs;
}

} // namespace yandrel::demo
