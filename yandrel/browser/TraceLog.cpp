/*
 * Writes event lines to a file opened for appending: time since start, then tab-separated escaped
 * fields, each line flushed at once.
 */
#include "browser/TraceLog.h"

namespace yandrel {

// Binary mode writes each newline as a single byte; start_ is the zero point of every line's time.
TraceLog::TraceLog(const std::filesystem::path& file)
    : out_(file, std::ios::binary | std::ios::app), start_(std::chrono::steady_clock::now())
{
}

void TraceLog::write(std::initializer_list<std::string_view> fields)
{
    writeLine(fields);
}

void TraceLog::write(const std::vector<std::string>& fields)
{
    writeLine(fields);
}

template <class Fields> void TraceLog::writeLine(const Fields& fields)
{
    // A stream that failed to open, or failed on an earlier write, silently drops the line.
    if (!out_)
        return;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
    // For fields "title" and "a<tab>b" at 1500 ms the line reads 1500, tab, title, tab, a\tb,
    // newline.
    std::string line = std::to_string(elapsed.count());
    for (std::string_view field : fields) {
        line += '\t';
        line += escape(field);
    }
    line += '\n';
    out_ << line << std::flush;
}

std::string TraceLog::escape(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (char c : field) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace yandrel
