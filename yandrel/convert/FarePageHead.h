#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yandrel {

// The 27 lines that open a converted result page: the head with its title and style sheet and
// the opening body tag. `titleHost` is the service host named in the title.
std::vector<std::string> FarePageHead(std::string_view titleHost);

} // namespace yandrel
