#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace yandrel {

// An opt-in record of what the agent could see, one line per event, for watching the running
// program from outside (the end-to-end tests read it). A line is the milliseconds since the
// record began, then the event's fields, all separated by tabs; a tab, CR, LF or backslash
// inside a field is written as \t, \r, \n or \\ so that every event stays on one line. Each
// line is flushed at once: a reader polling the file sees an event as soon as it happened.
class TraceLog {
public:
    // Appends to `file`; a file that cannot be opened leaves the record silent.
    explicit TraceLog(const std::filesystem::path& file);

    void write(std::initializer_list<std::string_view> fields);
    void write(const std::vector<std::string>& fields);

    // The field as it stands in a line.
    static std::string escape(std::string_view field);

private:
    template <class Fields> void writeLine(const Fields& fields);

    std::ofstream out_;
    std::chrono::steady_clock::time_point start_;
};

} // namespace yandrel
