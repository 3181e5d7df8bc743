/*
 * Keeps one process-wide hook. passStep calls it only when one is set, so an empty hook does
 * nothing.
 */
#include "nuvomend/StepHook.h"

namespace nuvomend {
namespace {

std::function<void()>& hook()
{
    static std::function<void()> instance;
    return instance;
}

} // namespace

void setStepHook(std::function<void()> newHook)
{
    hook() = std::move(newHook);
}

void passStep()
{
    if (hook())
        hook()();
}

} // namespace nuvomend
