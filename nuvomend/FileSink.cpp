/*
 * Writes downloaded bytes to a temporary file in the target's folder and, when a digest is
 * expected, also hashes them. commit() compares the digest and only then moves the file onto the
 * target.
 */
#include "nuvomend/FileSink.h"

#include "nuvomend/UpdateError.h"

namespace nuvomend {

FileSink::FileSink(const std::filesystem::path& target, std::optional<std::string> expectedSha256, uint64_t limit)
    : target_(target), expected_(std::move(expectedSha256)), limit_(limit), file_(target.parent_path())
{
    if (expected_)
        hash_.emplace();
}

void FileSink::write(const char* data, size_t size)
{
    // Compared as limit_ minus size_ so the sum cannot wrap: with a limit of 100 and 90 bytes
    // stored, 11 more bytes throw.
    if (size > limit_ - size_)
        throw UpdateError("文件超过 " + std::to_string(limit_) + " 字节的上限，已停止下载。");
    // Handed to the hash first, so it works while this thread writes.
    if (hash_)
        hash_->add(data, size);
    file_.write(data, size);
    size_ += size;
}

void FileSink::commit()
{
    if (hash_) {
        const std::string actual = hash_->hexDigest();
        // An exact text comparison, so an expected digest that differs in any character is
        // refused.
        if (actual != *expected_)
            throw UpdateError("SHA-256 校验不符：应为 " + *expected_ + "，实为 " + actual + "。");
    }
    file_.commit(target_);
}

} // namespace nuvomend
