/*
 * Keeps three token tables behind one mutex. Service and booking sessions map tokens to user
 * names, and plan C sessions map tokens to an answer count. login always opens a service session;
 * for a user with booking failures configured, it withholds the booking session for that many
 * logins until bookingReached restarts the countdown. Every public method locks mutex_ before
 * touching any table, and each one that calls newToken does so with the lock held.
 */
#include "demo/Sessions.h"

#include <chrono>
#include <cstdio>

namespace yandrel::demo {

std::string Sessions::newToken()
{
    // Unique within the run and unlikely to repeat across runs; a demo needs no more.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    char buf[48];
    // The low 32 bits of the clock in hex, followed by the counter padded to at least four hex
    // digits: ticks 0x1A2B and counter 1 give "1A2B0001".
    std::snprintf(buf, sizeof buf, "%lX%04lX", static_cast<unsigned long>(ticks) & 0xFFFFFFFFul, ++counter_);
    return buf;
}

Sessions::Login Sessions::login(const std::string& user, int bookingFailures)
{
    std::lock_guard lock(mutex_);
    lastUser_ = user;
    Login result;
    result.serviceToken = newToken();
    service_[result.serviceToken] = user;
    if (bookingFailures > 0) {
        // try_emplace keeps an existing entry, so the configured count is read only at the user's
        // first login here. first is the configured number and second is the number of logins
        // still to refuse. With 2, logins one and two get no booking token and login three gets
        // one.
        auto [it, fresh] = failures_.try_emplace(user, bookingFailures, bookingFailures);
        if (it->second.second > 0) {
            --it->second.second;
            return result;
        }
    }
    result.bookingToken = newToken();
    booking_[result.bookingToken] = user;
    return result;
}

void Sessions::logout(const std::string& user)
{
    std::lock_guard lock(mutex_);
    // Removes all of the user's service and booking tokens but leaves plan C tokens untouched.
    std::erase_if(service_, [&](const auto& entry) { return entry.second == user; });
    std::erase_if(booking_, [&](const auto& entry) { return entry.second == user; });
}

std::optional<std::string> Sessions::bookingUser(const std::string& token) const
{
    std::lock_guard lock(mutex_);
    const auto it = booking_.find(token);
    if (it == booking_.end())
        return std::nullopt;
    return it->second;
}

std::string Sessions::openBooking(const std::string& user)
{
    std::lock_guard lock(mutex_);
    const std::string token = newToken();
    booking_[token] = user;
    return token;
}

void Sessions::bookingReached(const std::string& user)
{
    std::lock_guard lock(mutex_);
    // Restores the countdown to its configured value, so that many later logins again go without a
    // booking session.
    if (auto it = failures_.find(user); it != failures_.end())
        it->second.second = it->second.first;
}

void Sessions::dropBooking()
{
    std::lock_guard lock(mutex_);
    booking_.clear();
}

std::string Sessions::lastUser() const
{
    std::lock_guard lock(mutex_);
    return lastUser_;
}

std::string Sessions::openPlanC()
{
    std::lock_guard lock(mutex_);
    const std::string token = newToken();
    planC_[token] = 0;
    return token;
}

bool Sessions::planCAnswer(const std::string& token, int limit)
{
    std::lock_guard lock(mutex_);
    const auto it = planC_.find(token);
    if (it == planC_.end())
        return false;
    // A limit of 0 or less means unlimited. Otherwise the token answers limit times and is erased
    // at the next call: limit 2 gives true, true, false, and every call after that returns false
    // for an unknown token.
    if (limit > 0 && it->second >= limit) {
        planC_.erase(it);
        return false;
    }
    ++it->second;
    return true;
}

void Sessions::dropPlanC()
{
    std::lock_guard lock(mutex_);
    planC_.clear();
}

} // namespace yandrel::demo
