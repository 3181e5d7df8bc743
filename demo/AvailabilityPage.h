#pragma once

#include <string>
#include <vector>

#include "demo/Schedule.h"

namespace yandrel::demo {

// The booking system's availability answer ("<domain> 航班结果显示").
//
// The markup is written in the form in which the agent's browser component hands a body back
// (upper-case tag names, unquoted simple attribute values, DOM spellings such as colSpan and
// bgColor, each block or table start tag at the start of a line, no other line breaks), so the
// body reads the same line by line whether it is taken from the wire or from the browser. The
// program's fare conversion walks these lines by fixed markers: one segment table per leg
// ("width=1172"), a head ending in the "colSpan=29" cell, a hidden field row that ends the head,
// one row per flight (radio named flight1/flight2, AirCompany.asp link, flight number cell,
// cells up to "width=35", 3 cabin and 23 class seat cells), the fare row ("机票价格", 3 + 23
// cells), a second leg announced by "第二航段", and the closing remark "备注：".
class AvailabilityPage {
public:
    static std::string render(const std::string& bookingDomain, const std::vector<Leg>& legs,
                              const std::string& queryTime);
    static std::string title(const std::string& bookingDomain) { return bookingDomain + " 航班结果显示"; }
};

} // namespace yandrel::demo
