#pragma once

#include <filesystem>
#include <string>

namespace yandrel::e2e {

// The address ends with `name`, without regard to letter case (the program names its pages in
// mixed case and reaches them through a case-insensitive program folder).
bool addressEndsWith(const std::string& url, const std::string& name);

// The file in `folder` whose name equals `name` without regard to case, or an empty path.
std::filesystem::path findIgnoringCase(const std::filesystem::path& folder, const std::string& name);

// The whole content of a file, as bytes.
std::string fileBytes(const std::filesystem::path& file);

// A flight date at least `days` ahead of today in the AV command's spelling, e.g. "15MAR": the
// first Monday from then, since every flight of the demo's schedule flies on Mondays and the
// answers must not depend on the day the tests run.
std::string flightDate(int days);

} // namespace yandrel::e2e
