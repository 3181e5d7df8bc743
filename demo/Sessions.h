#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace yandrel::demo {

// Who is signed in where. The service's login also opens the agent's booking system session
// (the booking site trusts the service), except for accounts set up to fail that step a number
// of times in a row. The plan C partner site keeps sessions of its own, opened by its home page.
// Tokens travel in cookies; every host of the demo is 127.0.0.1, so the browser sends them to
// each port. Thread-safe.
class Sessions {
public:
    struct Login {
        std::string serviceToken;
        std::string bookingToken; // empty: this login gets no booking session
    };

    // An accepted service login. `bookingFailures` is the account's count of logins in a row
    // that get no booking session; the count starts again once the booking index was reached.
    Login login(const std::string& user, int bookingFailures);
    // Ends the user's service session and booking sessions.
    void logout(const std::string& user);
    std::optional<std::string> bookingUser(const std::string& token) const;
    // A login made on the booking system's own login page.
    std::string openBooking(const std::string& user);
    // The booking index was reached with this user's session.
    void bookingReached(const std::string& user);
    // Simulates the booking system dropping every session (timeout, restart).
    void dropBooking();
    std::string lastUser() const;

    std::string openPlanC();
    // Counts one answer on the session; false when the session is unknown or has given
    // `limit` answers already (limit 0: no limit).
    bool planCAnswer(const std::string& token, int limit);
    void dropPlanC();

private:
    std::string newToken();

    mutable std::mutex mutex_;
    unsigned long counter_ = 0;
    std::map<std::string, std::string> service_;          // token -> user
    std::map<std::string, std::string> booking_;          // token -> user
    std::map<std::string, std::pair<int, int>> failures_; // user -> (configured, still to fail)
    std::map<std::string, int> planC_;                    // token -> answers given
    std::string lastUser_;
};

} // namespace yandrel::demo
