#include "nuvomend/FileSink.h"

#include "nuvomend/UpdateError.h"

namespace nuvomend {

FileSink::FileSink(const std::filesystem::path& target, std::optional<std::string> expectedSha256)
    : target_(target), expected_(std::move(expectedSha256)), file_(target.parent_path())
{
    if (expected_)
        hash_.emplace();
}

void FileSink::write(const char* data, size_t size)
{
    file_.write(data, size);
    if (hash_)
        hash_->add(data, size);
}

void FileSink::commit()
{
    if (hash_) {
        const std::string actual = hash_->hexDigest();
        if (actual != *expected_)
            throw UpdateError("SHA-256 校验不符：应为 " + *expected_ + "，实为 " + actual + "。");
    }
    file_.commit(target_);
}

} // namespace nuvomend
