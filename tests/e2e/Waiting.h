#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace yandrel::e2e {

// Polls `condition` every 100 ms until it holds or `limit` has passed; the last answer.
// Limits are generous ceilings for a loaded machine: a passing test waits only as long as the
// program takes.
inline bool eventually(std::chrono::milliseconds limit, const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

} // namespace yandrel::e2e
