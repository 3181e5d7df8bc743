#pragma once

#include <string>

namespace yandrel::demo {

// The service's query pages, one per query plan. Plan A's page is copied by the program into
// its local query page (body only, scripts included), so everything it needs lives in the body.
class QueryPages {
public:
    // Form posting to the booking system with AVCmd, RetDate, their normalised copies
    // AVCmdCopy and RetDateCopy, and the form-mode fields DepCity1, ArrCity1, DepDate1,
    // Airline1 and QueryType.
    static std::string planA(const std::string& bookingHost);
    static std::string planB(const std::string& bookingHost);
    // Title "恒岚软件方案C"; posts to the partner site's search page.
    static std::string planC(const std::string& planCHost);
};

} // namespace yandrel::demo
