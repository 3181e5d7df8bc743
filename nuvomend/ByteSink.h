#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace nuvomend {

// Where a transfer puts the body of a successful reply, piece by piece as it arrives.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Throws UpdateError when the bytes cannot be kept; the transfer then stops.
    virtual void write(const char* data, size_t size) = 0;
    // The most bytes it takes, when bounded; a reply announced larger is refused at once.
    virtual std::optional<uint64_t> limit() const { return std::nullopt; }
};

} // namespace nuvomend
