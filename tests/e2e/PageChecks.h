#pragma once

#include <filesystem>
#include <string>

namespace yandrel::e2e {

class ProgramTrace;

// The address ends with `name`, without regard to letter case (the program names its pages in
// mixed case and reaches them through a case-insensitive program folder).
bool addressEndsWith(const std::string& url, const std::string& name);

// A page whose address ends with `page` has finished loading in `view` since trace mark
// `mark`. For a query page in front the program has then put the keyboard in its command
// field, so keys sent from now on go there and not where they went before.
bool completedSince(const ProgramTrace& trace, size_t mark, const std::string& view, const std::string& page);
// The same for plan A's local query page in wbQuery.
inline bool queryPageCompletedSince(const ProgramTrace& trace, size_t mark)
{
    return completedSince(trace, mark, "wbQuery", "YD_Query.htm");
}

// The file in `folder` whose name equals `name` without regard to case, or an empty path.
std::filesystem::path findIgnoringCase(const std::filesystem::path& folder, const std::string& name);

// The whole content of a file, as bytes.
std::string fileBytes(const std::filesystem::path& file);

// A flight date at least `days` ahead of today in the AV command's spelling, e.g. "15MAR": the
// first Monday from then, since every flight of the demo's schedule flies on Mondays and the
// answers must not depend on the day the tests run.
std::string flightDate(int days);

} // namespace yandrel::e2e
