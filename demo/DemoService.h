#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "demo/Accounts.h"
#include "demo/DemoOptions.h"
#include "demo/Router.h"
#include "demo/Sessions.h"
#include "demo/SiteContext.h"
#include "demo/UpdateFiles.h"

namespace yandrel::demo {

// The whole demo: five HTTP servers on loopback (the maker's service, its backup, the booking
// system, the plan server and the plan C partner site) sharing one set of accounts and sessions.
class DemoService {
public:
    explicit DemoService(DemoOptions options);
    ~DemoService();
    DemoService(const DemoService&) = delete;
    DemoService& operator=(const DemoService&) = delete;

    // Binds every port, then serves each host on a thread of its own. Throws std::runtime_error
    // naming the port that could not be bound; nothing is left running then.
    void start();
    void stop();

    const DemoHosts& hosts() const { return context_.hosts; }
    Sessions& sessions() { return sessions_; }

private:
    struct Host {
        std::string name;
        int requestedPort = 0;
        std::string* address = nullptr;
        std::unique_ptr<httplib::Server> server;
        std::unique_ptr<Router> router;
        std::thread thread;
    };

    DemoOptions options_;
    Accounts accounts_;
    Sessions sessions_;
    SiteContext context_;
    std::unique_ptr<UpdateFiles> updates_;
    std::vector<Host> hosts_;
    bool running_ = false;
};

} // namespace yandrel::demo
