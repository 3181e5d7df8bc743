/*
 * Routes every GET and POST of one demo host through one dispatcher. The dispatcher tries exact
 * paths first, then registered prefixes in the order they were added, then a generated tile for
 * any .gif path, and finally a 404 page. Paths are lowercased both when handlers are registered
 * and when requests arrive, so matching ignores letter case. The static helpers bridge the pages'
 * GB18030 bytes and the UTF-8 that handlers work in: param decodes on the way in, and sendPage and
 * sendText encode on the way out. dispatch reads exact_ and prefixes_ with no lock, so every on
 * and below call belongs before the server starts.
 */
#include "demo/Router.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "demo/Html.h"
#include "platform/Encoding.h"

namespace yandrel::demo {
namespace {

// Lowercases byte by byte. The cast to unsigned char keeps bytes above 0x7F from reaching tolower
// as negative values, and in the default C locale those non-ASCII bytes come back unchanged.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The requested path is echoed HTML-escaped, in its original letter case rather than the
// lowercased form.
void notFound(const httplib::Request& request, httplib::Response& response)
{
    response.status = 404;
    Router::sendPage(response, Html::page("无法找到该页", {"<H3>HTTP 404 - 无法找到文件</H3>",
                                                           "<P>" + Html::escape(request.path) + "</P>"}));
}

} // namespace

Router::Router(std::string siteName) : site_(std::move(siteName)) {}

void Router::on(const std::string& path, Handler handler)
{
    // Registering the same path again, even in a different letter case, replaces the earlier
    // handler.
    exact_[lower(path)] = std::move(handler);
}

void Router::below(const std::string& prefix, Handler handler)
{
    // The first matching prefix wins, so a shorter prefix added earlier hides a longer one added
    // later.
    prefixes_.emplace_back(lower(prefix), std::move(handler));
}

void Router::attach(httplib::Server& server, bool log)
{
    // The lambda captures this, so the Router must outlive the server it is attached to.
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        dispatch(request, response);
    };
    server.Get(".*", handler);
    server.Post(".*", handler);
    if (log)
        server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
            logExchange(request, response);
        });
}

void Router::dispatch(const httplib::Request& request, httplib::Response& response) const
{
    const std::string path = lower(request.path);
    if (const auto it = exact_.find(path); it != exact_.end()) {
        it->second(request, response);
        return;
    }
    for (const auto& [prefix, handler] : prefixes_) {
        if (path.starts_with(prefix)) {
            handler(request, response);
            return;
        }
    }
    // Every site has its logos, spacers and backgrounds; any GIF is a small coloured tile.
    if (path.ends_with(".gif")) {
        // The colour depends only on the lowercased path: the first channel falls in 0xC0..0xFF,
        // the second in 0xD0..0xFF, and the third is fixed at 0xF0. The same image name therefore
        // keeps its colour within one build.
        const auto h = std::hash<std::string>{}(path);
        response.set_content(Html::gifPixel(static_cast<unsigned char>(0xC0 + h % 0x40),
                                            static_cast<unsigned char>(0xD0 + (h >> 8) % 0x30), 0xF0),
                             "image/gif");
        return;
    }
    notFound(request, response);
}

void Router::logExchange(const httplib::Request& request, const httplib::Response& response) const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    std::string fields;
    for (const auto& [name, value] : request.params) {
        // A field whose name contains "pass" in any letter case is masked. Every other value is
        // decoded from GB18030 so the log line reads as UTF-8.
        const std::string shown = lower(name).find("pass") != std::string::npos ? "***" : gb18030ToUtf8(value);
        fields += " " + name + "=" + shown;
    }
    std::string line = std::string("[demo ") + stamp + "] " + site_ + " " + request.method + " " + request.path;
    // The " |" separator and the field list appear only when the request had at least one
    // parameter.
    line += fields.empty() ? "" : " |" + fields;
    if (request.has_header("Cookie"))
        line += " | Cookie: " + request.get_header_value("Cookie");
    line += " -> " + std::to_string(response.status);
    if (response.has_header("Location"))
        line += " " + response.get_header_value("Location");
    line += "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

std::string Router::param(const httplib::Request& request, const std::string& name)
{
    // An absent field and an empty field both yield an empty string.
    return request.has_param(name) ? gb18030ToUtf8(request.get_param_value(name)) : std::string();
}

// Splits the header at each ';', strips leading spaces and returns the value of the first pair
// that starts with name followed by '='. For "a=1; YDSESSION=7F" and YDSESSION, the second pair
// becomes "YDSESSION=7F" and "7F" is returned. A missing header, a missing cookie and an empty
// value all give "".
std::string Router::cookie(const httplib::Request& request, const std::string& name)
{
    const std::string header = request.get_header_value("Cookie");
    size_t pos = 0;
    while (pos < header.size()) {
        size_t end = header.find(';', pos);
        if (end == std::string::npos)
            end = header.size();
        std::string pair = header.substr(pos, end - pos);
        pair.erase(0, pair.find_first_not_of(' '));
        if (pair.starts_with(name + "="))
            return pair.substr(name.size() + 1);
        pos = end + 1;
    }
    return {};
}

void Router::setCookie(httplib::Response& response, const std::string& name, const std::string& value,
                       const std::string& sameSite)
{
    // Path=/ sends the cookie to every page of the host. With no Expires or Max-Age, it lasts only
    // for the browser session.
    response.set_header("Set-Cookie",
                        name + "=" + value + "; Path=/" + (sameSite.empty() ? "" : "; SameSite=" + sameSite));
}

void Router::clearCookie(httplib::Response& response, const std::string& name)
{
    // Max-Age=0 with the same Path=/ makes the browser delete the cookie at once.
    response.set_header("Set-Cookie", name + "=; Path=/; Max-Age=0");
}

void Router::sendPage(httplib::Response& response, const std::string& html)
{
    response.set_content(utf8ToGb18030(html), "text/html; charset=gb2312");
}

void Router::sendText(httplib::Response& response, const std::string& text)
{
    response.set_content(utf8ToGb18030(text), "text/plain; charset=gb2312");
}

std::string Router::self(const httplib::Request& request)
{
    return "http://" + request.get_header_value("Host");
}

} // namespace yandrel::demo
