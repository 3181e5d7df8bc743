#pragma once

#include "browser/Shell.h"
#include "browser/TraceLog.h"

namespace yandrel {

// Records each message box ("message", title, text) as it is shown, before the box waits for
// the agent; the title is empty when the box takes the program's own. A page's confirm and
// prompt are recorded as ("confirm", text) and ("prompt", text), their answers after them.
class TracingMessageBoxes final : public MessageBoxes {
public:
    TracingMessageBoxes(MessageBoxes& inner, TraceLog& trace) : inner_(inner), trace_(trace) {}

    void show(const std::string& text, const std::string& title, MessageIcon icon,
              std::function<void()> afterClose) override
    {
        trace_.write({"message", title, text});
        inner_.show(text, title, icon, std::move(afterClose));
    }
    bool confirm(const std::string& text) override
    {
        trace_.write({"confirm", text});
        const bool ok = inner_.confirm(text);
        trace_.write({"answer", ok ? "OK" : "Cancel"});
        return ok;
    }
    std::optional<std::string> prompt(const std::string& text, const std::string& value) override
    {
        trace_.write({"prompt", text});
        auto typed = inner_.prompt(text, value);
        trace_.write({"answer", typed ? *typed : "Cancel"});
        return typed;
    }

private:
    MessageBoxes& inner_;
    TraceLog& trace_;
};

} // namespace yandrel
