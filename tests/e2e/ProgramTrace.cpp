/*
 * Turns the trace file the program writes into events and a model of what the agent sees. refresh
 * reads only the bytes past its last offset, holds any unfinished last line until its newline
 * arrives, splits each full line into time, kind and fields, and passes the event to apply. apply
 * moves views in the stack on "front" and "back" and records the finished page on "complete".
 * front, page, since and titlesSince answer from that state, so callers refresh first, as waitFor
 * and report do.
 */
#include "e2e/ProgramTrace.h"

#include <algorithm>
#include <fstream>

namespace yandrel::e2e {

namespace {

// Tabs split fields; a backslash takes the next character, turning t, r and n into tab, CR and LF
// and keeping any other as is. For example, a\tb<TAB>c gives the fields "a<TAB>b" and "c". A
// backslash at the line's end stays literal.
std::vector<std::string> splitLine(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c == '\\' && i + 1 < line.size()) {
            const char e = line[++i];
            fields.back() += e == 't' ? '\t' : e == 'r' ? '\r' : e == 'n' ? '\n' : e;
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

} // namespace

ProgramTrace::ProgramTrace(std::filesystem::path file) : file_(std::move(file))
{
    // The views in the order the main window makes them; the keep-alive view starts behind.
    stack_ = {"WbRefresh", "wbLogin",  "wbCheck", "wbQuery",  "wbShow",
              "wbTemp",    "WBQueryB", "WbshowB", "WbQueryC", "WBShowC"};
}

void ProgramTrace::refresh()
{
    std::ifstream in(file_, std::ios::binary);
    // A trace not yet created leaves all state as it is; a later call tries again.
    if (!in)
        return;
    in.seekg(read_);
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    read_ += static_cast<std::streamoff>(chunk.size());
    partial_ += chunk;
    // Only lines ended by a newline are taken; the text after the last one stays in partial_ for
    // the next call.
    size_t start = 0;
    for (size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = partial_.substr(start, end - start);
        lines_.push_back(line);
        std::vector<std::string> fields = splitLine(line);
        // A line without a kind is still kept for tail() but makes no event.
        if (fields.size() < 2)
            continue;
        TraceEvent event;
        event.ms = std::atol(fields[0].c_str());
        event.kind = fields[1];
        event.fields.assign(fields.begin() + 2, fields.end());
        apply(event);
        events_.push_back(std::move(event));
    }
    partial_.erase(0, start);
}

void ProgramTrace::apply(const TraceEvent& event)
{
    const std::string view = event.field(0);
    if (event.kind == "front" || event.kind == "back") {
        // Erasing first keeps each view in the stack once, so the stack never shrinks.
        std::erase(stack_, view);
        if (event.kind == "front")
            stack_.push_back(view);
        else
            stack_.insert(stack_.begin(), view);
    } else if (event.kind == "complete") {
        // Each finished load replaces the view's earlier page.
        pages_[view] = PageSeen{event.field(1), event.field(2)};
    }
}

std::vector<TraceEvent> ProgramTrace::since(size_t mark, const std::string& kind) const
{
    std::vector<TraceEvent> found;
    for (size_t i = mark; i < events_.size(); ++i)
        if (events_[i].kind == kind)
            found.push_back(events_[i]);
    return found;
}

std::vector<std::string> ProgramTrace::titlesSince(size_t mark, const std::string& view) const
{
    std::vector<std::string> titles;
    std::string last;
    for (size_t i = mark; i < events_.size(); ++i) {
        const TraceEvent& e = events_[i];
        if (e.field(0) != view)
            continue;
        // A navigation starts the next page, whose title counts again even when it is the same.
        if (e.kind == "navigate")
            last.clear();
        if (e.kind != "title" || e.field(1).empty() || e.field(1) == last)
            continue;
        titles.push_back(e.field(1));
        last = e.field(1);
    }
    return titles;
}

std::string ProgramTrace::front() const
{
    // The constructor fills the stack and apply never shrinks it, so back() always has a view.
    return stack_.back();
}

PageSeen ProgramTrace::page(const std::string& view) const
{
    const auto it = pages_.find(view);
    // A view with no finished load reads as about:blank with an empty title.
    return it == pages_.end() ? PageSeen{"about:blank", ""} : it->second;
}

std::string ProgramTrace::tail(size_t count) const
{
    std::string out;
    for (size_t i = lines_.size() > count ? lines_.size() - count : 0; i < lines_.size(); ++i)
        out += lines_[i] + "\n";
    return out;
}

} // namespace yandrel::e2e
