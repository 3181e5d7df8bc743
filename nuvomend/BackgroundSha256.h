#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "nuvomend/Sha256.h"

namespace nuvomend {

// SHA-256 of a stream, computed on a thread of its own so the thread that receives the
// bytes only copies them. Bytes are handed over in blocks of kBlockBytes, so the threads
// meet rarely; at most kQueued blocks wait at a time (the receiver waits when the hash
// falls behind), so memory stays bounded whatever the size of the stream.
class BackgroundSha256 {
public:
    BackgroundSha256();
    ~BackgroundSha256();
    BackgroundSha256(const BackgroundSha256&) = delete;
    BackgroundSha256& operator=(const BackgroundSha256&) = delete;

    void add(const char* data, size_t size);
    // Waits for every piece and returns the digest as 64 lower-case hex digits.
    std::string hexDigest();

    static constexpr size_t kQueued = 32;
    static constexpr size_t kBlockBytes = 256 * 1024;

private:
    void run();
    void stop();
    void handOver();

    Sha256 hash_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queued_;
    std::vector<std::string> spare_; // emptied blocks, reused to spare allocations
    std::string filling_;            // the receiver's block, not shared
    bool ending_ = false;
    std::thread worker_;
};

} // namespace nuvomend
