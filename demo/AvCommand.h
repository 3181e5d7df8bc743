#pragma once

#include <optional>
#include <string>

#include "demo/CalendarDate.h"
#include "demo/Geography.h"

namespace yandrel::demo {

// One availability request: the outbound leg and, with a return date, the way back.
struct AvRequest {
    const City* from = nullptr;
    const City* to = nullptr;
    CalendarDate date;
    std::string airline; // empty: every airline
    std::optional<CalendarDate> returnDate;
};

// Result of reading a request: the request, or the booking system's error text.
struct AvParse {
    std::optional<AvRequest> request;
    std::string error;
};

// Reads the command syntax the query pages teach the agent, AAABBB/DDMMMYY/CC: city codes,
// an optional flight date ("." or nothing for today; a missing year is this year when the
// month has not passed, else next year) and an optional airline; the slashes may be left
// out, blanks are ignored and a leading "AV" is allowed. An empty return date means a
// one-way query. `today` makes the date rules testable.
class AvCommand {
public:
    static AvParse parse(const std::string& command, const std::string& returnDate, const CalendarDate& today);
    // The same request from the separate fields of a query form (date as 2025-03-15 or DDMMMYY).
    static AvParse fromFields(const std::string& from, const std::string& to, const std::string& date,
                              const std::string& airline, const std::string& returnDate, const CalendarDate& today);
    // A flight date as DDMMM[YY] or "."; empty text is today. nullopt with `error` set otherwise.
    static std::optional<CalendarDate> parseDate(const std::string& text, const CalendarDate& today,
                                                 std::string& error);
};

} // namespace yandrel::demo
