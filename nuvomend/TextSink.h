#pragma once

#include <string>

#include "nuvomend/ByteSink.h"

namespace nuvomend {

// Collects a reply in memory, up to a limit, for the update list.
class TextSink final : public ByteSink {
public:
    explicit TextSink(size_t limit) : limit_(limit) {}

    void write(const char* data, size_t size) override;
    const std::string& text() const { return text_; }

private:
    size_t limit_;
    std::string text_;
};

} // namespace nuvomend
