#pragma once

#include <string>
#include <vector>

namespace yandrel {

// The two pages shown at start-up while the connection is checked; they differ in one line.
std::vector<std::string> firstStartPage();
std::vector<std::string> secondStartPage();

} // namespace yandrel
