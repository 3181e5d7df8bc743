#pragma once

#include <array>
#include <string>
#include <vector>

#include "demo/AvCommand.h"
#include "demo/CalendarDate.h"
#include "demo/Geography.h"

namespace yandrel::demo {

// The 23 booking classes besides the cabins F, C and Y, in the booking pages' column order.
inline constexpr const char* kClassLetters = "ABDEGHIJKLMNOPQRSTUVWXZ";

struct Flight {
    std::string number; // "CA1501"
    const Airline* airline = nullptr;
    const City* from = nullptr;
    const City* to = nullptr;
    std::string departs;  // "0805"
    std::string arrives;  // "1020", "0110+1" when the flight lands after midnight
    std::string aircraft; // "738"
    std::string meal;     // "M" meal, "S" snack
    int stops = 0;
    std::string days; // days of operation, digits 1 (Monday) to 7
    // Seats as the booking system writes them: "1".."9", "&gt;9", "0" (sold out), "--" (not sold).
    std::array<std::string, 3> cabinSeats;  // F, C, Y
    std::array<std::string, 23> classSeats; // in the order of kClassLetters
};

// Published fares of one city pair, in yuan.
struct Fares {
    std::array<int, 3> cabin{}; // F, C, Y
    std::array<int, 23> cls{};  // in the order of kClassLetters
};

// One leg of an availability answer: its flights that day and the published fares.
struct Leg {
    const City* from = nullptr;
    const City* to = nullptr;
    CalendarDate date;
    std::vector<Flight> flights;
    Fares fares;
};

// The demo booking system's timetable: which flights serve a city pair on a day and how many
// seats each class has left. Everything is derived from the city pair, the date and the flight
// number, so the same query always gets the same answer and the demo needs no data files.
class Schedule {
public:
    // Flights from `from` to `to` operating on `date`, by departure time; `airline` empty for all.
    static std::vector<Flight> flights(const City& from, const City& to, const CalendarDate& date,
                                       const std::string& airline);
    // Every flight of the city pair, whatever its days of operation (the timetable view).
    static std::vector<Flight> timetable(const City& from, const City& to, const std::string& airline);
    static Fares fares(const City& from, const City& to);
    // The outbound leg and, for a request with a return date, the way back.
    static std::vector<Leg> legs(const AvRequest& request);
};

} // namespace yandrel::demo
