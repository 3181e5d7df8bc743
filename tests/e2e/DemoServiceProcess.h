#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e/ChildProcess.h"

namespace yandrel::e2e {

// The demo service on free loopback ports, for one test program. Its hosts come from the lines
// it prints on stdout ("service http://127.0.0.1:PORT" ... "ready"); its request log (stderr)
// is kept in a file the tests read.
class DemoServiceProcess {
public:
    // `arguments` are passed on (--agent USER, --planc-answers N, --update-dir DIR, ...).
    DemoServiceProcess(const std::filesystem::path& folder, const std::vector<std::string>& arguments);

    // "127.0.0.1:PORT" of the host named `role` (service, backup, booking, plan, planc).
    std::string host(const std::string& role) const;
    std::string bookingDomain() const { return bookingDomain_; }

    // Lines of the request log that contain every one of `parts`.
    std::vector<std::string> requests(const std::vector<std::string>& parts) const;
    std::string logTail(size_t lines) const;

private:
    std::unique_ptr<ChildProcess> process_;
    std::filesystem::path log_;
    std::map<std::string, std::string> hosts_;
    std::string bookingDomain_;
};

} // namespace yandrel::e2e
