#pragma once

#include "browser/BrowserView.h"
#include "browser/TraceLog.h"

namespace yandrel {

// A browser view that records what changes the agent's screen before passing each call on:
// navigations ("navigate"), a view brought in front or sent behind ("front", "back") and form
// fields the program fills in ("field"). Reads pass through unrecorded.
class TracingBrowserView final : public BrowserView {
public:
    TracingBrowserView(BrowserView& inner, TraceLog& trace);

    ViewId id() const override { return inner_.id(); }
    void navigate(const std::string& url) override;
    void navigate2(const std::string& url) override;
    std::string locationURL() const override { return inner_.locationURL(); }
    std::string title() const override { return inner_.title(); }
    std::string bodyInnerHtml() const override { return inner_.bodyInnerHtml(); }
    std::string fieldValue(const std::string& name) const override { return inner_.fieldValue(name); }
    void setFieldValue(const std::string& name, const std::string& value) override;
    void zOrder(int position) override;
    void setBounds(const Bounds& bounds) override { inner_.setBounds(bounds); }
    Bounds bounds() const override { return inner_.bounds(); }

private:
    BrowserView& inner_;
    TraceLog& trace_;
};

} // namespace yandrel
