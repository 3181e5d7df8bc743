#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Deployment.h"
#include "store/Database.h"

namespace yandrel {

// Turns the booking system's availability page (the body HTML as the browser serialises it:
// one cell per line, upper-case tags, unquoted attribute values) into the compact local page
// of plan A: per flight one cell listing the cabin seats and every class with seats, ranked by
// the airline's discount for it from table Info.
class FareTableConverter {
public:
    FareTableConverter(const Store& store, const Deployment& deployment) : store_(store), deployment_(deployment) {}

    // Converts the saved body at `input` into the page at `output` (created or replaced). Never
    // fails to its caller: an unreadable input gives the head and the closing line only, a
    // missing database leaves out what needs it, an unwritable output is left alone.
    void GetHTMLCode(const std::filesystem::path& input, const std::filesystem::path& output);

    // The same conversion on lines in memory (each without its line end): the lines of the page.
    std::vector<std::string> convert(const std::vector<std::string>& input);

private:
    const Store& store_;
    const Deployment& deployment_;
};

} // namespace yandrel
