#pragma once

#include <string>

#include "browser/ViewId.h"

namespace yandrel {

// Position and size of a control inside the main window, in twips (1/1440 inch).
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Bounds&) const = default;
};

// One embedded browser view, as the handlers use it. Reads are synchronous and answer from the
// page currently loaded; a missing document, body or field is a RuntimeError.
class BrowserView {
public:
    virtual ~BrowserView() = default;

    virtual ViewId id() const = 0;

    // Starts loading an http:// address or the full path of a local file. Called inside an
    // event handler, it raises this view's BeforeNavigate2 before it returns; a later
    // navigation of the same view supersedes one still under way.
    virtual void navigate(const std::string& url) = 0;
    virtual void navigate2(const std::string& url) = 0;

    // Address of the page currently loaded ("about:blank" for a blank view).
    virtual std::string locationURL() const = 0;
    virtual std::string title() const = 0;
    // The HTML inside the body, in the serialisation the conversions are written for.
    virtual std::string bodyInnerHtml() const = 0;
    // Value of the named form field of the loaded page.
    virtual std::string fieldValue(const std::string& name) const = 0;
    virtual void setFieldValue(const std::string& name, const std::string& value) = 0;

    // 0 brings the view in front of the other views; 1 sends it behind them.
    virtual void zOrder(int position) = 0;
    virtual void setBounds(const Bounds& bounds) = 0;
    virtual Bounds bounds() const = 0;
};

// The ten views of the main window.
class BrowserViews {
public:
    virtual ~BrowserViews() = default;
    virtual BrowserView& view(ViewId id) = 0;
};

} // namespace yandrel
