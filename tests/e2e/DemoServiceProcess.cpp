/*
 * Starts the demo service as a child process and waits until its stdout file holds a "ready" line.
 * It then reads the role and address lines from that file into a map. Stderr goes to a log file,
 * which requests and logTail read again from disk on each call. The constructor throws if the
 * service exits, or stays 30 seconds without printing "ready".
 */
#include "e2e/DemoServiceProcess.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "e2e/Waiting.h"

namespace yandrel::e2e {

namespace {

// A file that cannot be opened yet gives an empty list, so polling before the child has created it
// does no harm.
std::vector<std::string> linesOf(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

} // namespace

DemoServiceProcess::DemoServiceProcess(const std::filesystem::path& folder, const std::vector<std::string>& arguments)
    : log_(folder / "service.log")
{
    const std::filesystem::path out = folder / "service.hosts";
    std::vector<std::string> argv = {std::string(YANDREL_PROGRAM_DIR) + "/yandrel-demo-service"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    process_ = std::make_unique<ChildProcess>(ChildProcess::Options{argv, {}, {}, out, log_, {}});

    bool ready = false;
    // The wait ends when "ready" appears or when the child has exited. Afterwards only ready
    // decides success, because an exit alone is a failure.
    eventually(std::chrono::seconds(30), [&] {
        for (const std::string& line : linesOf(out))
            ready = ready || line == "ready";
        return ready || !process_->running();
    });
    if (!ready)
        throw std::runtime_error("the demo service did not get ready: " + logTail(20));
    bookingDomain_ = "ams.airbooking.test"; // unless it names another
    for (const std::string& line : linesOf(out)) {
        std::istringstream fields(line);
        std::string role, value;
        fields >> role >> value;
        if (role == "booking-domain")
            bookingDomain_ = value;
        else if (value.starts_with("http://"))
            hosts_[role] = value.substr(7);
    }
}

std::string DemoServiceProcess::host(const std::string& role) const
{
    const auto it = hosts_.find(role);
    if (it == hosts_.end())
        throw std::runtime_error("the demo service named no " + role + " host");
    return it->second;
}

std::vector<std::string> DemoServiceProcess::requests(const std::vector<std::string>& parts) const
{
    std::vector<std::string> found;
    for (const std::string& line : linesOf(log_)) {
        bool all = true;
        // Each part must occur somewhere in the line, in any order. An empty parts list matches
        // every line.
        for (const std::string& part : parts)
            all = all && line.find(part) != std::string::npos;
        if (all)
            found.push_back(line);
    }
    return found;
}

std::string DemoServiceProcess::logTail(size_t count) const
{
    const std::vector<std::string> lines = linesOf(log_);
    std::string out;
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        out += lines[i] + "\n";
    return out;
}

} // namespace yandrel::e2e
