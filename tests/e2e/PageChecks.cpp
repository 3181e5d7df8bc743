/*
 * Helpers the end-to-end tests use to judge what the program shows and writes. They compare
 * addresses and file names regardless of case, look for finished page loads in the trace, read
 * files whole and spell Monday flight dates for AV commands.
 */
#include "e2e/PageChecks.h"

#include "e2e/ProgramTrace.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

namespace yandrel::e2e {

namespace {

std::string lower(std::string text)
{
    // The cast to unsigned char stops bytes above 127, as in GBK text, from reaching tolower as
    // negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

bool addressEndsWith(const std::string& url, const std::string& name)
{
    const std::string u = lower(url), n = lower(name);
    return u.size() >= n.size() && u.compare(u.size() - n.size(), n.size(), n) == 0;
}

bool completedSince(const ProgramTrace& trace, size_t mark, const std::string& view, const std::string& page)
{
    for (const TraceEvent& e : trace.since(mark, "complete"))
        if (e.field(0) == view && addressEndsWith(e.field(1), page))
            return true;
    return false;
}

std::filesystem::path findIgnoringCase(const std::filesystem::path& folder, const std::string& name)
{
    std::error_code ec;
    // With the error_code overload, a missing or unreadable folder yields no entries, so the
    // result is an empty path rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (lower(entry.path().filename().string()) == lower(name))
            return entry.path();
    return {};
}

std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened contributes nothing here, so the result is an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

std::string flightDate(int days)
{
    static const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    std::time_t when =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + std::chrono::hours(24 * days));
    std::tm local{};
    localtime_r(&when, &local);
    // Moves forward one day at a time until tm_wday is 1 (Monday), which takes at most six steps.
    // For example, a Thursday moves four days ahead to the next Monday.
    while (local.tm_wday != 1) {
        when += 24 * 60 * 60;
        localtime_r(&when, &local);
    }
    char day[3];
    // "%02d" pads single-digit days, so the 5th of March becomes "05MAR".
    std::snprintf(day, sizeof day, "%02d", local.tm_mday);
    return std::string(day) + months[local.tm_mon];
}

} // namespace yandrel::e2e
