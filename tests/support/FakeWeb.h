#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/BrowserEvents.h"
#include "browser/BrowserView.h"
#include "support/FakeWebDocument.h"

namespace yandrel::testing {

class FakeWeb;

// A request that reached the scripted web: one per address of a redirect chain.
struct FakeWebRequest {
    ViewId view;
    std::string url;
    std::string method; // "GET" or "POST"
    std::string postData;
    std::map<std::string, std::string> fields; // posted or query fields, decoded to UTF-8
};

// One call that started a navigation of a view, as the program (or a page) made it.
struct FakeWebNavigation {
    enum class Kind { Navigate, Navigate2, Submit };
    Kind kind;
    ViewId view;
    std::string url;
    bool cancelled = false;
};

// A page that finished loading in a view: what the agent saw there, even after it changed.
struct FakeWebLoad {
    ViewId view;
    std::string url;
    std::string title;
    std::string body;
};

// One of the ten views, on the fake web. Loads are asynchronous as in a browser: navigate()
// raises BeforeNavigate2 at once and leaves the load pending until the web lets it complete.
class FakeWebView final : public BrowserView {
public:
    FakeWebView(FakeWeb& web, ViewId id) : web_(web), id_(id) {}

    ViewId id() const override { return id_; }
    void navigate(const std::string& url) override;
    void navigate2(const std::string& url) override;
    std::string locationURL() const override { return location_; }
    std::string title() const override { return document_.title; }
    std::string bodyInnerHtml() const override { return document_.body; }
    std::string fieldValue(const std::string& name) const override;
    void setFieldValue(const std::string& name, const std::string& value) override;
    void zOrder(int position) override;
    void setBounds(const Bounds& bounds) override;
    Bounds bounds() const override { return bounds_; }

    // The agent (or a page script) submits a form of the loaded page: the first one when no
    // name is given. Raises BeforeNavigate2 with the encoded fields as post data.
    void submit(const std::string& formName = {});

    const FakeWebDocument& document() const { return document_; }
    bool loading() const { return pending_.has_value(); }
    // Address of the load under way, empty when none.
    std::string pendingUrl() const { return pending_ ? pending_->url : std::string(); }

private:
    friend class FakeWeb;
    struct Load {
        std::uint64_t seq;
        std::string url;
        std::string method;
        std::string postData;
        std::map<std::string, std::string> fields;
    };

    FakeWeb& web_;
    ViewId id_;
    std::string location_ = "about:blank";
    FakeWebDocument document_;
    std::optional<Load> pending_;
    Bounds bounds_;
};

// A scripted web for the ten views: pages keyed by address, redirects, and routes that decide
// per request where it ends (a form post, a page that answers differently the second time).
// A load completes only when the test lets time pass (step, settle), in the order the loads
// were started; a newer navigation of a view replaces its pending one. A completing load
// raises DownloadBegin, TitleChange, DownloadComplete and DocumentComplete, as a browser does;
// a page may raise TitleChange and DocumentComplete more than once. A page whose body onload
// submits a form submits it after its TitleChange. Local files are read when their load
// completes. An address nobody scripted loads the failure page at kFailedLoadUrl. A web
// address is requested and reported as Chromium does: host in lower case, port 80 dropped,
// blanks and non-ASCII bytes percent-encoded; pages and routes are found by that form.
class FakeWeb final : public BrowserViews {
public:
    static constexpr const char* kFailedLoadUrl = "about:neterror";
    static constexpr const char* kFailedLoadTitle = "无法显示网页";

    FakeWeb();
    FakeWeb(const FakeWeb&) = delete;
    FakeWeb& operator=(const FakeWeb&) = delete;

    // The receiver of the views' events (the main window).
    void connect(BrowserEvents& events) { events_ = &events; }

    // --- the scripted web ------------------------------------------------------------
    FakeWeb& page(const std::string& url, const std::string& title, const std::string& body = {},
                  const std::vector<std::pair<std::string, std::string>>& fields = {});
    FakeWeb& html(const std::string& url, const std::string& html);
    FakeWeb& redirect(const std::string& from, const std::string& to);
    // The route decides where a request for `url` ends: it returns the next address, or `url`
    // itself to serve the page scripted for it.
    using Route = std::function<std::string(const FakeWebRequest&)>;
    FakeWeb& route(const std::string& url, Route route);
    FakeWeb& remove(const std::string& url);
    // Views report the addresses they load in the display form (escapes of a blank or of a
    // UTF-8 character decoded) instead of the encoded form Chromium loads.
    void reportDisplayAddresses(bool on) { displayAddresses_ = on; }
    // TitleChange and DocumentComplete raised `times` times by every page from now on.
    void repeatEvents(int times) { repeats_ = times; }

    // --- the views -------------------------------------------------------------------
    BrowserView& view(ViewId id) override { return fake(id); }
    FakeWebView& fake(ViewId id) { return *views_[static_cast<size_t>(id)]; }
    const FakeWebView& fake(ViewId id) const { return *views_[static_cast<size_t>(id)]; }
    // The view the agent sees.
    ViewId front() const { return stack_.front(); }
    const std::vector<ViewId>& stack() const { return stack_; }

    // --- time passes -----------------------------------------------------------------
    // Completes the oldest pending load; false when nothing is loading.
    bool step();
    // Completes the pending load of one view, out of turn; false when it has none.
    bool complete(ViewId id);
    // Completes loads until none is pending; throws when the loads never stop.
    void settle(int limit = 2000);
    bool idle() const;

    // --- records ---------------------------------------------------------------------
    const std::vector<FakeWebNavigation>& navigations() const { return navigations_; }
    std::vector<std::string> navigationsOf(ViewId id) const;
    const std::vector<FakeWebRequest>& requests() const { return requests_; }
    const std::vector<FakeWebLoad>& loads() const { return loads_; }
    // Every ZOrder call: the view and 0 (to the front) or 1 (to the back).
    const std::vector<std::pair<ViewId, int>>& zOrders() const { return zOrders_; }
    std::vector<FakeWebLoad> loadsOf(ViewId id) const;
    std::vector<FakeWebRequest> requestsTo(const std::string& url) const;
    void clearRecords();

private:
    friend class FakeWebView;
    struct Page {
        FakeWebDocument document;
    };

    void start(FakeWebView& view, FakeWebNavigation::Kind kind, const std::string& url, const std::string& method,
               const std::string& postData, std::map<std::string, std::string> fields);
    void load(FakeWebView& view);
    void moveInStack(ViewId id, int position);

    std::array<std::unique_ptr<FakeWebView>, 10> views_;
    std::vector<ViewId> stack_;
    BrowserEvents* events_ = nullptr;
    std::map<std::string, Page> pages_;
    std::map<std::string, Route> routes_;
    std::vector<FakeWebNavigation> navigations_;
    std::vector<FakeWebRequest> requests_;
    std::vector<FakeWebLoad> loads_;
    std::vector<std::pair<ViewId, int>> zOrders_;
    std::uint64_t seq_ = 0;
    int repeats_ = 1;
    bool displayAddresses_ = false;
};

// application/x-www-form-urlencoded: GB18030 bytes, percent-encoded ("+" for a blank on decoding).
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);
std::map<std::string, std::string> formDecode(std::string_view data);

} // namespace yandrel::testing
