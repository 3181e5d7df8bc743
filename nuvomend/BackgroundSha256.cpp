#include "nuvomend/BackgroundSha256.h"

namespace nuvomend {

BackgroundSha256::BackgroundSha256() : worker_([this] { run(); }) {}

BackgroundSha256::~BackgroundSha256()
{
    stop();
}

void BackgroundSha256::add(const char* data, size_t size)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queued_.size() < kQueued; });
    std::string piece;
    if (!spare_.empty()) {
        piece = std::move(spare_.back());
        spare_.pop_back();
    }
    piece.assign(data, size);
    queued_.push_back(std::move(piece));
    changed_.notify_all();
}

std::string BackgroundSha256::hexDigest()
{
    stop();
    return hash_.hexDigest();
}

void BackgroundSha256::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !queued_.empty() || ending_; });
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
