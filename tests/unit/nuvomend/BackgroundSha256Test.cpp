#include "nuvomend/BackgroundSha256.h"

#include <cstdio>
#include <gtest/gtest.h>

#include "TempFolder.h"

namespace nuvomend {
namespace {

using testing::TempFolder;
using testing::writeFile;

// The digest as the system's own tool computes it.
std::string referenceDigest(const std::filesystem::path& file)
{
    const std::string command = "sha256sum '" + file.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    char hex[65] = {};
    const size_t got = pipe != nullptr ? std::fread(hex, 1, 64, pipe) : 0;
    if (pipe != nullptr)
        ::pclose(pipe);
    return std::string(hex, got);
}

TEST(BackgroundSha256Test, MatchesTheReferenceWhateverThePieces)
{
    // Around the block size and across many blocks (more than the queue holds), in pieces
    // of uneven sizes as a transfer hands them over.
    for (const size_t size : {size_t{0}, size_t{1}, BackgroundSha256::kBlockBytes - 1, BackgroundSha256::kBlockBytes,
                              BackgroundSha256::kBlockBytes * (BackgroundSha256::kQueued + 3) + 7}) {
        std::string data(size, '\0');
        for (size_t i = 0; i < size; ++i)
            data[i] = static_cast<char>((i * 7919) >> 3);
        TempFolder folder;
        writeFile(folder.root() / "data", data);

        BackgroundSha256 hash;
        for (size_t offset = 0, piece = 1; offset < size; piece = piece * 3 % 300007 + 1) {
            const size_t take = std::min(piece, size - offset);
            hash.add(data.data() + offset, take);
            offset += take;
        }
        EXPECT_EQ(hash.hexDigest(), referenceDigest(folder.root() / "data")) << size;
    }
}

} // namespace
} // namespace nuvomend
