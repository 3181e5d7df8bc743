#pragma once

#include "platform/RuntimeError.h"

namespace yandrel {

// Runs one step of a handler whose failing steps are skipped: a RuntimeError ends the step
// and the handler goes on with the next one. Returns whether the step completed.
template <class Step> bool runStep(Step&& step)
{
    try {
        step();
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

} // namespace yandrel
