#pragma once

#include <stdexcept>
#include <string>

namespace nuvomend {

// A failed step of the download pass or the update step, carrying the reason shown to the
// agent. Thrown inside the behaviour only; every handler catches it.
class UpdateError : public std::runtime_error {
public:
    explicit UpdateError(const std::string& reason) : std::runtime_error(reason) {}
};

} // namespace nuvomend
