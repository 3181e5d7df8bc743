#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "nuvomend/BackgroundSha256.h"
#include "nuvomend/ByteSink.h"
#include "nuvomend/TemporaryFile.h"

namespace nuvomend {

// Streams a download into a temporary file beside its target, hashing it on another thread
// when a digest is expected, and puts it in place only once it is whole and checked. More
// than `limit` bytes stop the download. Memory use does not grow with the size of the file.
class FileSink final : public ByteSink {
public:
    FileSink(const std::filesystem::path& target, std::optional<std::string> expectedSha256, uint64_t limit);

    void write(const char* data, size_t size) override;
    std::optional<uint64_t> limit() const override { return limit_; }
    uint64_t size() const { return size_; }
    // Checks the digest, then renames the file over the target. Throws UpdateError.
    void commit();

private:
    std::filesystem::path target_;
    std::optional<std::string> expected_;
    uint64_t limit_;
    uint64_t size_ = 0;
    std::optional<BackgroundSha256> hash_;
    TemporaryFile file_;
};

} // namespace nuvomend
