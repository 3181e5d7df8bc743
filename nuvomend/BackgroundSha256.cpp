/*
 * Feeds a Sha256 from a worker thread started in the constructor. add() fills a private block, and
 * handOver() moves each full block into a bounded queue under the mutex. run() hashes the blocks
 * outside the lock and returns the emptied strings for reuse. hexDigest() hands over the partial
 * block, then joins the worker before reading the hash.
 */
#include "nuvomend/BackgroundSha256.h"

#include <algorithm>

namespace nuvomend {

BackgroundSha256::BackgroundSha256() : worker_([this] { run(); }) {}

BackgroundSha256::~BackgroundSha256()
{
    stop();
}

void BackgroundSha256::add(const char* data, size_t size)
{
    while (size > 0) {
        // A block just moved into the queue may leave filling_ without capacity; reserving keeps
        // each block to one allocation.
        if (filling_.capacity() < kBlockBytes)
            filling_.reserve(kBlockBytes);
        const size_t take = std::min(size, kBlockBytes - filling_.size());
        filling_.append(data, take);
        data += take;
        size -= take;
        if (filling_.size() == kBlockBytes)
            handOver();
    }
}

void BackgroundSha256::handOver()
{
    std::unique_lock lock(mutex_);
    // Blocks the receiver while 32 blocks wait, which bounds the backlog to about 8 MiB.
    changed_.wait(lock, [this] { return queued_.size() < kQueued; });
    queued_.push_back(std::move(filling_));
    filling_.clear();
    if (!spare_.empty()) {
        filling_ = std::move(spare_.back());
        spare_.pop_back();
        filling_.clear();
    }
    changed_.notify_all();
}

std::string BackgroundSha256::hexDigest()
{
    if (!filling_.empty())
        handOver();
    stop();
    return hash_.hexDigest();
}

void BackgroundSha256::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !queued_.empty() || ending_; });
        // With ending_ set, the worker still drains every queued block before returning, so the
        // digest covers all bytes handed over.
        if (queued_.empty())
            return;
        std::string piece = std::move(queued_.front());
        queued_.pop_front();
        changed_.notify_all();
        lock.unlock();
        hash_.add(piece.data(), piece.size());
        lock.lock();
        spare_.push_back(std::move(piece));
    }
}

void BackgroundSha256::stop()
{
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

} // namespace nuvomend
