#pragma once

#include "browser/Shell.h"
#include "browser/TraceLog.h"

namespace yandrel {

// Records each change of the answer's age ("age", text; empty when it is cleared). The
// loading and done texts of Label2 change with every page and are left out.
class TracingStatusLine final : public StatusLine {
public:
    TracingStatusLine(StatusLine& inner, TraceLog& trace) : inner_(inner), trace_(trace) {}

    void setStatus(const std::string& text) override { inner_.setStatus(text); }
    void setAnswerAge(const std::string& text) override
    {
        trace_.write({"age", text});
        inner_.setAnswerAge(text);
    }

private:
    StatusLine& inner_;
    TraceLog& trace_;
};

} // namespace yandrel
