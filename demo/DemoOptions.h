#pragma once

#include <string>
#include <vector>

namespace yandrel::demo {

// How the demo service is started. A port of 0 takes any free port; the ports in use are
// printed on stdout once every host listens.
struct DemoOptions {
    std::string bindAddress = "127.0.0.1";
    int servicePort = 0; // the maker's web service
    int backupPort = 0;  // its backup server
    int bookingPort = 0; // the airline booking system
    int planPort = 0;    // the plan B/C query page server
    int planCPort = 0;   // the plan C partner site (alternative home page)
    // The booking site's name in front of its result page titles; the program's
    // --booking-domain must name the same.
    std::string bookingDomain = "ams.airbooking.test";
    // Whose configuration "/Yandrel_Config.asp" answers with until someone logs in.
    std::string agent = "plana";
    // Further files offered in the update list, besides the built-in ones.
    std::string updateDir;
    // The plan C partner site ends a session after this many answers (0: never).
    int planCAnswers = 0;
    // SameSite attribute of the session cookies: empty (none, as an old booking system sends
    // them), "Lax" or "Strict".
    std::string cookieSameSite;
    bool log = true;
};

struct DemoOptionsParse {
    DemoOptions options;
    std::string error; // non-empty: bad command line
    bool help = false;
};

DemoOptionsParse parseDemoOptions(const std::vector<std::string>& args);
const char* demoUsage();

} // namespace yandrel::demo
