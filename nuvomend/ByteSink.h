#pragma once

#include <cstddef>

namespace nuvomend {

// Where a transfer puts the body of a successful reply, piece by piece as it arrives.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Throws UpdateError when the bytes cannot be kept; the transfer then stops.
    virtual void write(const char* data, size_t size) = 0;
};

} // namespace nuvomend
