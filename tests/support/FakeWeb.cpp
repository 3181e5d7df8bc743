/*
 * Implements the scripted web that the ten fake views load from. A view's navigate, navigate2 or
 * submit goes to FakeWeb::start, which records the call, raises BeforeNavigate2 and leaves a
 * pending Load stamped with a rising sequence number. step, complete and settle later hand a
 * pending Load to FakeWeb::load. It resolves the address to a blank page, a local file, or a
 * scripted page reached through routes. Then it sets the view's location and document, records the
 * load and raises the browser events. Every web address is keyed and compared in the form
 * chromiumAddress gives, so scripts and records agree whatever case or port a test writes.
 */
#include "support/FakeWeb.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "browser/Escape.h"
#include "platform/Encoding.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"

namespace yandrel::testing {
namespace {

// substr never reads past the end, so a string shorter than the prefix simply yields false.
bool startsWith(std::string_view s, std::string_view p)
{
    return s.substr(0, p.size()) == p;
}

bool isWebAddress(std::string_view url)
{
    return startsWith(url, "http://") || startsWith(url, "https://");
}

// Resolves a form's action against the address of the page it is on.
std::string resolve(const std::string& base, const std::string& action)
{
    // An empty action posts back to the page's own address.
    if (action.empty())
        return base;
    if (isWebAddress(action) || startsWith(action, "about:") || startsWith(action, "file:"))
        return action;
    // A base without "://" gives nothing to resolve against, so the action is used as it stands.
    const size_t scheme = base.find("://");
    if (scheme == std::string::npos)
        return action;
    if (action[0] == '/') {
        const size_t path = base.find('/', scheme + 3);
        return base.substr(0, path) + action;
    }
    return base.substr(0, base.rfind('/') + 1) + action;
}

// The address as Chromium reports a web address it loaded: scheme and host in lower case, the
// port 80 dropped, and a blank or any byte of a non-ASCII character in the path and query
// percent-encoded. Written apart from the program's own address comparison, so it checks it.
std::string chromiumAddress(const std::string& url)
{
    const size_t hostStart = url.find("://");
    // Only addresses starting "http" or "HTTP" are rewritten; about:, file: and others pass
    // through untouched.
    if (hostStart == std::string::npos || (!startsWith(url, "http") && !startsWith(url, "HTTP")))
        return url;
    // The head (scheme, host, port) ends at the first '/', '?' or '#' after the host.
    size_t pathStart = url.find_first_of("/?#", hostStart + 3);
    if (pathStart == std::string::npos)
        pathStart = url.size();
    std::string head = url.substr(0, pathStart);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    if (head.size() > 3 && head.compare(head.size() - 3, 3, ":80") == 0 && startsWith(head, "http://"))
        head.resize(head.size() - 3);
    std::string rest = pathStart == url.size() ? "/" : url.substr(pathStart);
    std::string out;
    for (unsigned char c : rest) {
        // Each byte of a multi-byte UTF-8 character is escaped on its own, giving two to four %XX
        // groups.
        if (c == ' ' || c >= 0x80) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return head + out;
}

// The display form QUrl::toString() gives of an encoded address: %20 and the escapes of a
// valid UTF-8 character decoded, the others left encoded.
std::string displayAddress(const std::string& url)
{
    // Gives the byte of a complete %XX escape starting at i, or -1 when there is none there.
    const auto byteAt = [&](size_t i) -> int {
        if (i + 2 >= url.size() || url[i] != '%' || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
            return -1;
        return std::stoi(url.substr(i + 1, 2), nullptr, 16);
    };
    std::string out;
    for (size_t i = 0; i < url.size();) {
        const int b = byteAt(i);
        if (b == 0x20) {
            out += ' ';
            i += 3;
            continue;
        }
        // The lead byte picks how many escapes form one character. Example: "%E4%B8%AD" starts
        // with 0xE4, so three escapes are read, each later one checked as a 10xxxxxx continuation.
        const int length = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
        std::string bytes;
        for (int k = 0; k < length; ++k) {
            const int next = byteAt(i + 3 * k);
            if (next < 0 || (k > 0 && (next & 0xC0) != 0x80))
                break;
            bytes += static_cast<char>(next);
        }
        // When the sequence is short or broken, only the '%' is copied; the hex digits after it
        // are copied literally on the next passes.
        if (length > 0 && static_cast<int>(bytes.size()) == length) {
            out += bytes;
            i += 3 * length;
        } else {
            out += url[i++];
        }
    }
    return out;
}

} // namespace

// Pairs keep their given order, joined by '&'; an empty list gives an empty string.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        out += percentEncode(name) + "=" + percentEncode(value);
    }
    return out;
}

// Splits on '&' and then the first '='. A piece with no '=' gets an empty value, a repeated name
// keeps its last value, and an empty piece (as in "a&&b") adds an entry with an empty name.
std::map<std::string, std::string> formDecode(std::string_view data)
{
    const auto decode = [](std::string_view s) {
        std::string bytes;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') {
                bytes += ' ';
            } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                       std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
                bytes += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                bytes += s[i];
            }
        }
        // Bytes are converted only after all escapes are undone, so a GB18030 character split
        // across escapes comes out whole.
        return gb18030ToUtf8(bytes);
    };
    std::map<std::string, std::string> fields;
    while (!data.empty()) {
        const size_t amp = data.find('&');
        const std::string_view pair = data.substr(0, amp);
        const size_t eq = pair.find('=');
        fields[decode(pair.substr(0, eq))] = eq == std::string_view::npos ? "" : decode(pair.substr(eq + 1));
        data = amp == std::string_view::npos ? std::string_view() : data.substr(amp + 1);
    }
    return fields;
}

// --- FakeWebView -------------------------------------------------------------------------

void FakeWebView::navigate(const std::string& url)
{
    // navigate and navigate2 differ only in the Kind recorded; both are plain GETs.
    web_.start(*this, FakeWebNavigation::Kind::Navigate, url, "GET", "", {});
}

void FakeWebView::navigate2(const std::string& url)
{
    web_.start(*this, FakeWebNavigation::Kind::Navigate2, url, "GET", "", {});
}

std::string FakeWebView::fieldValue(const std::string& name) const
{
    // Missing fields throw with the view's address, so a test failure names the page.
    if (const std::string* value = document_.field(name))
        return *value;
    throw RuntimeError("no field " + name + " on " + location_);
}

void FakeWebView::setFieldValue(const std::string& name, const std::string& value)
{
    std::string* field = document_.field(name);
    if (!field)
        throw RuntimeError("no field " + name + " on " + location_);
    *field = value;
}

void FakeWebView::zOrder(int position)
{
    // Each accepted call is recorded and reorders the stack; 0 puts the view in front.
    if (position != 0 && position != 1)
        throw RuntimeError("ZOrder takes 0 or 1");
    web_.moveInStack(id_, position);
}

void FakeWebView::setBounds(const Bounds& bounds)
{
    // The browser component refuses a negative size.
    if (bounds.width < 0 || bounds.height < 0)
        throw RuntimeError("invalid size");
    bounds_ = bounds;
}

void FakeWebView::submit(const std::string& formName)
{
    const FakeWebForm* form = document_.form(formName);
    if (!form)
        throw RuntimeError("no form " + formName + " on " + location_);
    std::vector<std::pair<std::string, std::string>> values;
    std::map<std::string, std::string> decoded;
    // A form field missing from the document is sent empty. values keeps form order for encoding,
    // and decoded becomes the request's fields.
    for (const std::string& name : form->fields) {
        const std::string* value = document_.field(name);
        values.emplace_back(name, value ? *value : "");
        decoded[name] = value ? *value : "";
    }
    const std::string action = resolve(location_, form->action);
    // Only a method of exactly "post" posts; anything else is sent as GET.
    if (form->method == "post") {
        web_.start(*this, FakeWebNavigation::Kind::Submit, action, "POST", formEncode(values), decoded);
    } else {
        const std::string query = formEncode(values);
        const std::string base = action.substr(0, action.find('?'));
        web_.start(*this, FakeWebNavigation::Kind::Submit, query.empty() ? base : base + "?" + query, "GET", "",
                   decoded);
    }
}

// --- FakeWeb -----------------------------------------------------------------------------

FakeWeb::FakeWeb()
{
    // views_ is indexed by the ViewId value; the stack starts in kAllViews order, so the first one
    // is in front.
    for (ViewId id : kAllViews) {
        views_[static_cast<size_t>(id)] = std::make_unique<FakeWebView>(*this, id);
        stack_.push_back(id);
    }
}

FakeWeb& FakeWeb::page(const std::string& url, const std::string& title, const std::string& body,
                       const std::vector<std::pair<std::string, std::string>>& fields)
{
    FakeWebDocument doc;
    doc.title = title;
    doc.body = body;
    doc.fields = fields;
    pages_[chromiumAddress(url)] = Page{doc};
    return *this;
}

FakeWeb& FakeWeb::html(const std::string& url, const std::string& html)
{
    pages_[chromiumAddress(url)] = Page{FakeWebDocument::parse(html)};
    return *this;
}

FakeWeb& FakeWeb::redirect(const std::string& from, const std::string& to)
{
    // A redirect is a route that ignores the request and always answers `to`.
    return route(from, [to](const FakeWebRequest&) { return to; });
}

FakeWeb& FakeWeb::route(const std::string& url, Route route)
{
    routes_[chromiumAddress(url)] = std::move(route);
    return *this;
}

// Both maps are cleared, so the address then loads the failure page.
FakeWeb& FakeWeb::remove(const std::string& url)
{
    pages_.erase(chromiumAddress(url));
    routes_.erase(chromiumAddress(url));
    return *this;
}

void FakeWeb::start(FakeWebView& view, FakeWebNavigation::Kind kind, const std::string& url, const std::string& method,
                    const std::string& postData, std::map<std::string, std::string> fields)
{
    // The sequence number is taken before BeforeNavigate2, so a navigation the handler starts gets
    // a higher one. The record is held by index because the handler may push more navigations and
    // move the vector.
    const std::uint64_t seq = ++seq_;
    const size_t record = navigations_.size();
    navigations_.push_back({kind, view.id_, url, false});
    NavigateRequest request;
    request.url = url;
    request.postData = postData;
    if (method == "POST")
        request.headers = "Content-Type: application/x-www-form-urlencoded\r\n";
    // A browser asks before it leaves: inside this call the handler may cancel, or start
    // another navigation of the same view, which then replaces this one.
    if (events_)
        events_->beforeNavigate2(view.id_, request);
    navigations_[record].cancelled = request.cancel;
    if (request.cancel)
        return;
    // A newer navigation started inside the handler already holds the view; this older one is
    // dropped. Otherwise this one replaces any older pending load.
    if (view.pending_ && view.pending_->seq > seq)
        return;
    view.pending_ = FakeWebView::Load{seq, url, method, postData, std::move(fields)};
}

bool FakeWeb::idle() const
{
    return std::none_of(views_.begin(), views_.end(), [](const auto& v) { return v->pending_.has_value(); });
}

bool FakeWeb::step()
{
    // The lowest sequence number across views wins, so loads finish in the order they were
    // started.
    FakeWebView* oldest = nullptr;
    for (const auto& v : views_)
        if (v->pending_ && (!oldest || v->pending_->seq < oldest->pending_->seq))
            oldest = v.get();
    if (!oldest)
        return false;
    load(*oldest);
    return true;
}

bool FakeWeb::complete(ViewId id)
{
    FakeWebView& view = fake(id);
    if (!view.pending_)
        return false;
    load(view);
    return true;
}

void FakeWeb::settle(int limit)
{
    // The check follows each completed load, so the exception comes on load limit + 1 of one call.
    for (int i = 0; step(); ++i)
        if (i >= limit)
            throw std::runtime_error("the fake web never came to rest: the views keep loading");
}

void FakeWeb::load(FakeWebView& view)
{
    // Pending is cleared first, so handlers of the events below may start a new navigation of this
    // view without it being lost.
    FakeWebView::Load load = std::move(*view.pending_);
    view.pending_.reset();

    std::string url = load.url;
    FakeWebDocument doc;
    // about:blank, an empty or relative address, and any scheme other than http(s) or file: load
    // an empty document.
    if (url == "about:blank" || (!isWebAddress(url) && !startsWith(url, "file:") && !startsWith(url, "/"))) {
        // an empty page; so is an empty or relative address, as in the real view
        url = "about:blank";
    } else if (!isWebAddress(url)) {
        std::string path = url;
        if (startsWith(path, "file://"))
            path = path.substr(7);
        try {
            doc = FakeWebDocument::parse(textfile::read(path));
            url = "file://" + std::filesystem::path(path).generic_string();
        } catch (const std::exception&) {
            url = kFailedLoadUrl;
            doc.title = kFailedLoadTitle;
        }
    } else {
        // Query fields of a GET are decoded only when no form fields came with the load.
        FakeWebRequest request{view.id_, chromiumAddress(url), load.method, load.postData, load.fields};
        if (request.method == "GET" && request.fields.empty() && url.find('?') != std::string::npos)
            request.fields = formDecode(url.substr(url.find('?') + 1));
        // Each address of the chain is recorded, and more than 20 redirects throw. A route
        // returning its own address ends the chain and serves the page scripted there.
        for (int hops = 0;; ++hops) {
            if (hops > 20)
                throw std::runtime_error("redirect loop at " + request.url);
            requests_.push_back(request);
            const auto route = routes_.find(request.url);
            if (route == routes_.end())
                break;
            const std::string next = route->second(request);
            if (next == request.url)
                break;
            // A redirect is followed with a plain GET.
            request = FakeWebRequest{view.id_, chromiumAddress(next), "GET", "", {}};
        }
        // The page is looked up by the last address of the chain; an unscripted one loads the
        // failure page.
        url = request.url;
        if (const auto found = pages_.find(url); found != pages_.end()) {
            doc = found->second.document;
        } else {
            url = kFailedLoadUrl;
            doc.title = kFailedLoadTitle;
        }
    }

    const ViewId id = view.id_;
    if (events_)
        events_->downloadBegin(id);
    // Only location_ takes the display form; events and the load record keep the encoded address.
    view.location_ = displayAddresses_ ? displayAddress(url) : url;
    view.document_ = doc;
    loads_.push_back({id, url, doc.title, doc.body});
    // A page without a title reports its address as the title.
    for (int i = 0; i < repeats_; ++i)
        if (events_)
            events_->titleChange(id, doc.title.empty() ? url : doc.title);
    if (events_)
        events_->downloadComplete(id);
    // An onload submit is skipped when a handler already started a new navigation, or when the
    // display form differs from the address. DocumentComplete is still raised after it.
    if (!doc.onloadSubmits.empty() && view.location_ == url && !view.pending_)
        view.submit(doc.onloadSubmits);
    for (int i = 0; i < repeats_; ++i)
        if (events_)
            events_->documentComplete(id, url);
}

void FakeWeb::moveInStack(ViewId id, int position)
{
    zOrders_.emplace_back(id, position);
    // Every id is in the stack from the constructor, so find always finds it before the erase.
    stack_.erase(std::find(stack_.begin(), stack_.end(), id));
    if (position == 0)
        stack_.insert(stack_.begin(), id);
    else
        stack_.push_back(id);
}

std::vector<std::string> FakeWeb::navigationsOf(ViewId id) const
{
    std::vector<std::string> urls;
    for (const auto& n : navigations_)
        if (n.view == id)
            urls.push_back(n.url);
    return urls;
}

// The argument is normalized, so any spelling of the address matches the recorded requests.
std::vector<FakeWebRequest> FakeWeb::requestsTo(const std::string& url) const
{
    std::vector<FakeWebRequest> found;
    for (const auto& r : requests_)
        if (r.url == chromiumAddress(url))
            found.push_back(r);
    return found;
}

std::vector<FakeWebLoad> FakeWeb::loadsOf(ViewId id) const
{
    std::vector<FakeWebLoad> found;
    for (const auto& l : loads_)
        if (l.view == id)
            found.push_back(l);
    return found;
}

// Only the records are cleared; pages, routes, pending loads and the stack are kept.
void FakeWeb::clearRecords()
{
    navigations_.clear();
    requests_.clear();
    loads_.clear();
    zOrders_.clear();
}

} // namespace yandrel::testing
