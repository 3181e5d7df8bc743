#pragma once

#include <optional>
#include <string>
#include <vector>

namespace yandrel {

// The fixed hosts and names of one deployment. The compiled defaults use reserved names
// (.example/.test); the command line can point each at another host, for example a local
// demo service on 127.0.0.1:PORT. A HOST may carry a port.
struct Deployment {
    // Service host used until a login server is chosen, and always for the plan A query page.
    std::string defaultHost = "www.yandrel.example";
    // Backup service host, the second delivered login server.
    std::string backupHost = "backup.yandrel.example";
    // Host of the airline booking system.
    std::string bookingHost = "ams.airbooking.test";
    // The booking site's name as it stands in front of its result page titles.
    std::string bookingDomain = "ams.airbooking.test";
    // Home page of query plan C when the service names no plan server.
    std::string planCHome = "http://planc.airbooking.test/";
    // Service host named in the title of converted result pages.
    std::string titleHost = "www.yandrel.example";
};

// Options shared by the programs: --home DIR, --default-host HOST, --booking-host HOST,
// --booking-domain NAME, --plan-c-home URL. Unknown arguments are left for the caller.
struct CommandLine {
    Deployment deployment;
    std::optional<std::string> home;
    std::vector<std::string> rest;
    std::string error; // non-empty when an option lacks its value
};

CommandLine parseCommandLine(const std::vector<std::string>& args);

} // namespace yandrel
