/*
 * Appends each chunk to an in-memory text and throws UpdateError rather than let the text exceed
 * limit_.
 */
#include "nuvomend/TextSink.h"

#include "nuvomend/UpdateError.h"

namespace nuvomend {

void TextSink::write(const char* data, size_t size)
{
    if (size > limit_ - text_.size())
        throw UpdateError("回复过大（超过 " + std::to_string(limit_ / (1024 * 1024)) + " MB）。");
    text_.append(data, size);
}

} // namespace nuvomend
