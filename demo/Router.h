#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <httplib.h>

namespace yandrel::demo {

// The request table of one demo host. Paths are matched without regard to letter case, as
// the real sites' servers do; GET and POST reach the same handler (forms of both kinds post
// to the same pages). Every exchange is logged as one line on stderr.
class Router {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit Router(std::string siteName);

    void on(const std::string& path, Handler handler);
    // Every path below `prefix` (which ends with "/").
    void below(const std::string& prefix, Handler handler);
    void attach(httplib::Server& server, bool log);

    // A form or query field, decoded from the page's GBK into UTF-8; empty when absent.
    static std::string param(const httplib::Request& request, const std::string& name);
    static std::string cookie(const httplib::Request& request, const std::string& name);
    // A session cookie for the whole host; `sameSite` empty: no SameSite attribute.
    static void setCookie(httplib::Response& response, const std::string& name, const std::string& value,
                          const std::string& sameSite);
    static void clearCookie(httplib::Response& response, const std::string& name);
    // Sends a page composed in UTF-8 as GB18030 labelled gb2312.
    static void sendPage(httplib::Response& response, const std::string& html);
    static void sendText(httplib::Response& response, const std::string& text);
    // "http://" + the Host the browser asked for: the host the page was reached under.
    static std::string self(const httplib::Request& request);

private:
    void dispatch(const httplib::Request& request, httplib::Response& response) const;
    void logExchange(const httplib::Request& request, const httplib::Response& response) const;

    std::string site_;
    std::map<std::string, Handler> exact_;
    std::vector<std::pair<std::string, Handler>> prefixes_;
};

} // namespace yandrel::demo
