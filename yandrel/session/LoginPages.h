#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yandrel {

// The local pages of the service login, each written to YD_Temp.htm.

// A page that posts the account to the service as soon as it has loaded. The account goes
// into attribute values escaped, so the posted fields are exactly the texts typed.
std::vector<std::string> loginFormPage(const std::string& serviceHost, const std::string& user,
                                       const std::string& pass);
// Shown in wbQuery while wbCheck checks the booking session (plan A).
std::vector<std::string> networkCheckPage();
// Shown in wbLogin while the service session is ended before retry number `errTime`.
std::vector<std::string> retryPage(std::int32_t errTime);
// Shown in wbShow once the booking session is proven, while the query page loads.
std::vector<std::string> loginSuccessPage();

} // namespace yandrel
