#pragma once

#include <functional>

namespace nuvomend {

// Called after every step of the update step that changes the disk (a new copy written, a
// backup made, the journal written or removed, a file renamed or removed). Tests use it to
// kill the program at each of those points; it does nothing otherwise.
void setStepHook(std::function<void()> hook);
void passStep();

} // namespace nuvomend
