#pragma once

#include <string_view>

namespace yandrel {

// Title of the service's page after an accepted login; compared exactly.
inline constexpr std::string_view kLoginAcceptedTitle =
    "_恒岚（沅澜）软件工作室_QUORVANE YUANLAN WORKROOM_机票查询系统";

// The booking system's index page: reaching it proves the booking session. The address is
// compared without regard to letter case, anywhere in the address.
bool IsBookIndex(std::string_view url);
// The booking system's login page: reaching it means the booking session is missing.
bool IsLoginPage(std::string_view url);

} // namespace yandrel
