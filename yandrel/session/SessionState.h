#pragma once

#include <cstdint>
#include <string>

namespace yandrel {

// The values that live as long as the program runs and carry the session between events.
// Handlers read and write them directly; nothing else carries state from one event to the
// next. The "variant" values of the old program (empty until first set) are plain texts
// here: an empty text behaves as the empty variant did in every comparison and write.
struct SessionState {
    // Host of the maker's web service, without scheme or path: the selected login server.
    std::string ServiceHost;
    bool QueryPagePending = false;
    // The service session is established; cleared by ResetViews.
    bool LoggedIn = false;
    bool Querying = false;
    bool FromCache = false;
    // Login retries since the last success or failure.
    std::int32_t ErrTime = 0;
    std::string CurAVCmd;
    std::string CurRetDate;
    std::string CurAVCmdCopy;
    std::string CurRetDateCopy;
    std::string CurFileName;
    // Freshness of a cached result in minutes, as stored (a text).
    std::string TimeDiff = "11";
    std::string User;
    std::string Pass;
    // Page shown in wbLogin once the configuration reply has been handled.
    std::string HomePage;
    std::string AgentID;
    std::string AgentAbout;
    // "A", "B" or "C" once the configuration reply named a plan; any other text stops the login.
    std::string Plan;
    std::string PlanServerURL;
    bool HomeEntryPending = false;
};

} // namespace yandrel
