#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace yandrel::e2e {

// One line of the program's trace (YANDREL_TRACE): its kind ("navigate", "front", "back",
// "field", "title", "complete", "message", "window", "start") and the fields after it.
struct TraceEvent {
    long ms = 0;
    std::string kind;
    std::vector<std::string> fields;

    std::string field(size_t i) const { return i < fields.size() ? fields[i] : std::string(); }
};

// The last page a view finished loading.
struct PageSeen {
    std::string url;
    std::string title;
};

// Reads the trace as the program writes it and keeps what the agent sees: which view is in
// front (the views are stacked; "front" puts one on top, "back" at the bottom) and the page
// each view last finished.
class ProgramTrace {
public:
    explicit ProgramTrace(std::filesystem::path file);

    // Takes in the lines written since the last call.
    void refresh();

    const std::vector<TraceEvent>& events() const { return events_; }
    // A position in the trace, to look only at what came after it.
    size_t mark() const { return events_.size(); }
    std::vector<TraceEvent> since(size_t mark, const std::string& kind) const;
    // The titles `view` showed since `mark`, in order, each page once: a page may announce
    // its title several times, and a page that is replaced before it has finished loading
    // was still seen under its title.
    std::vector<std::string> titlesSince(size_t mark, const std::string& view) const;

    std::string front() const;
    PageSeen page(const std::string& view) const;
    // The page in front, as the agent sees it.
    PageSeen frontPage() const { return page(front()); }

    // The last `count` lines, for failure messages.
    std::string tail(size_t count) const;

private:
    void apply(const TraceEvent& event);

    std::filesystem::path file_;
    std::streamoff read_ = 0;
    std::string partial_;
    std::vector<std::string> lines_;
    std::vector<TraceEvent> events_;
    std::vector<std::string> stack_; // bottom first
    std::map<std::string, PageSeen> pages_;
};

} // namespace yandrel::e2e
