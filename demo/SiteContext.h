#pragma once

#include <string>

#include "demo/Accounts.h"
#include "demo/DemoOptions.h"
#include "demo/Sessions.h"

namespace yandrel::demo {

// "127.0.0.1:PORT" of each demo host, known once every server has its port.
struct DemoHosts {
    std::string service;
    std::string backup;
    std::string booking;
    std::string plan;
    std::string planC;
};

// What the request handlers of all demo hosts share.
struct SiteContext {
    const DemoOptions& options;
    DemoHosts hosts;
    Accounts& accounts;
    Sessions& sessions;
};

} // namespace yandrel::demo
