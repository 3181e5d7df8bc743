#pragma once

#include "browser/Shell.h"
#include "browser/TraceLog.h"

namespace yandrel {

// Records each message box ("message", title, text) as it is shown, before the box waits for
// the agent; the title is empty when the box takes the program's own.
class TracingMessageBoxes final : public MessageBoxes {
public:
    TracingMessageBoxes(MessageBoxes& inner, TraceLog& trace) : inner_(inner), trace_(trace) {}

    void show(const std::string& text, const std::string& title, MessageIcon icon) override
    {
        trace_.write({"message", title, text});
        inner_.show(text, title, icon);
    }

private:
    MessageBoxes& inner_;
    TraceLog& trace_;
};

} // namespace yandrel
