#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "nuvomend/ByteSink.h"
#include "nuvomend/Sha256.h"
#include "nuvomend/TemporaryFile.h"

namespace nuvomend {

// Streams a download into a temporary file beside its target, hashing it on the way when a
// digest is expected, and puts it in place only once it is whole and checked. Memory use
// does not grow with the size of the file.
class FileSink final : public ByteSink {
public:
    FileSink(const std::filesystem::path& target, std::optional<std::string> expectedSha256);

    void write(const char* data, size_t size) override;
    // Checks the digest, then renames the file over the target. Throws UpdateError.
    void commit();

private:
    std::filesystem::path target_;
    std::optional<std::string> expected_;
    std::optional<Sha256> hash_;
    TemporaryFile file_;
};

} // namespace nuvomend
