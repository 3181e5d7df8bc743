#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace yandrel::demo {

struct Account {
    std::string user;
    std::string pass;
    std::string plan; // the configuration's [Plan]
    std::string agentId;
    std::string about;
    int refusal = 0;         // 8003, 8004 or 8005: the service refuses this account with that code
    int bookingFailures = 0; // this many logins in a row get no booking session
    std::string note;        // what the account shows, for the home page's list
};

// The service's agent accounts: the demo accounts plus any applied for on the new-account page
// (those wait for an administrator, so they are refused with 8003). Thread-safe.
class Accounts {
public:
    Accounts();

    // 0 when the service accepts the account, else the refusal code: 8001 no such account,
    // 8002 wrong password, 8003 not yet active, 8004 in use, 8005 expired.
    int check(const std::string& user, const std::string& pass) const;
    std::optional<Account> find(const std::string& user) const;
    std::vector<Account> all() const;
    // A new application; false when the user name is taken or empty.
    bool apply(const std::string& user, const std::string& pass, const std::string& agentId,
               const std::string& company);

private:
    mutable std::mutex mutex_;
    std::vector<Account> accounts_;
};

} // namespace yandrel::demo
