#pragma once

#include <string>
#include <vector>

#include "demo/Schedule.h"

namespace yandrel::demo {

// The booking system's other answers: the error page, the plan B result page and the timetable.
class ResultPages {
public:
    // "出错信息": the command could not be answered; `detail` says why.
    static std::string error(const std::string& detail);
    // Plan B's result page ("航班结果显示"): a compact seat list per leg.
    static std::string planB(const std::vector<Leg>& legs, const std::string& queryTime);
    // The timetable answer ("<domain> || 机票服务"); `week` shows one column per day of operation.
    static std::string timetable(const std::string& bookingDomain, const City& from, const City& to,
                                 const std::vector<Flight>& flights, const std::string& airline, bool week);
    static std::string timetableTitle(const std::string& bookingDomain) { return bookingDomain + " || 机票服务"; }
};

} // namespace yandrel::demo
