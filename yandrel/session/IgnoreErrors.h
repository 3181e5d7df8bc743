#pragma once

#include <exception>
#include <utility>

namespace yandrel {

// Runs one step of a handler whose failing steps are skipped: a run-time error of the step
// is dropped and the caller goes on with its next step. Returns false when the step failed.
template <typename Step> bool ignoreErrors(Step&& step) noexcept
{
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace yandrel
