#pragma once

#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nuvomend::testing {

// A web server on 127.0.0.1 inside the test process, answering GET requests from a table of
// replies; any other path gets 404. Records the paths asked for.
class TestServer {
public:
    // answer checks these fields in order: redirectTo first, then endless, then cutShort; if none
    // applies, it sends a plain body.
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/octet-stream";
        // Announce twice the body's length, send the body and drop the connection.
        bool cutShort = false;
        // Answer with a 302 to this path instead.
        std::string redirectTo;
        // Send the body over and over, chunked, without end.
        bool endless = false;

        // Defaults to text/html; the other factory functions and set(path, body) pass
        // application/octet-stream instead.
        static Reply with(int status, std::string body, std::string contentType = "text/html")
        {
            Reply reply;
            reply.status = status;
            reply.body = std::move(body);
            reply.contentType = std::move(contentType);
            return reply;
        }
        static Reply cut(std::string body)
        {
            Reply reply = with(200, std::move(body), "application/octet-stream");
            reply.cutShort = true;
            return reply;
        }
        static Reply forever(std::string body)
        {
            Reply reply = with(200, std::move(body), "application/octet-stream");
            reply.endless = true;
            return reply;
        }
        static Reply redirect(std::string path)
        {
            Reply reply = with(302, {});
            reply.redirectTo = std::move(path);
            return reply;
        }
    };

    TestServer()
    {
        // The pattern matches every path, so unknown paths also reach answer and get its 404 page.
        server_.Get(
            ".*", [this](const httplib::Request& request, httplib::Response& response) { answer(request, response); });
        // Binding also listens, so connections queue up even before the accept loop runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only ends an accept loop that has started.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~TestServer()
    {
        // stop ends listen_after_bind, which lets the thread return before join.
        server_.stop();
        thread_.join();
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    void set(const std::string& path, Reply reply)
    {
        std::lock_guard lock(mutex_);
        // A later set for the same path replaces the earlier reply; the change applies to requests
        // that arrive afterwards.
        replies_[path] = std::move(reply);
    }
    void set(const std::string& path, std::string body)
    {
        set(path, Reply::with(200, std::move(body), "application/octet-stream"));
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    std::vector<std::string> requests() const
    {
        std::lock_guard lock(mutex_);
        // Returns a copy, so the caller can read it while the server thread keeps appending.
        return requests_;
    }

private:
    void answer(const httplib::Request& request, httplib::Response& response)
    {
        Reply reply;
        {
            std::lock_guard lock(mutex_);
            // The path is recorded before the lookup, so paths that get a 404 also appear in
            // requests().
            requests_.push_back(request.path);
            const auto found = replies_.find(request.path);
            if (found == replies_.end()) {
                response.status = 404;
                response.set_content("<html><body>404 Not Found</body></html>", "text/html");
                return;
            }
            // The reply is copied out so the lock is not held while the body is sent.
            reply = found->second;
        }
        if (!reply.redirectTo.empty()) {
            // url turns the path into a full address on this same server.
            response.set_redirect(url(reply.redirectTo));
            return;
        }
        response.status = reply.status;
        if (reply.endless) {
            const std::string body = reply.body;
            // Each call writes the whole body again and returns whether the write succeeded, so
            // the chunked stream only ends when a write fails.
            response.set_chunked_content_provider(reply.contentType, [body](size_t, httplib::DataSink& sink) {
                return sink.write(body.data(), body.size());
            });
            return;
        }
        if (reply.cutShort) {
            const std::string body = reply.body;
            // The announced length is twice the body. The first call, at offset 0, writes the
            // whole body. The next call, at offset body.size(), returns false, which ends the
            // connection early. For example, a 10-byte body announces 20 bytes and sends 10.
            response.set_content_provider(body.size() * 2, reply.contentType,
                                          [body](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset >= body.size())
                                                  return false;
                                              sink.write(body.data() + offset, body.size() - offset);
                                              return true;
                                          });
            return;
        }
        response.set_content(reply.body, reply.contentType.c_str());
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> requests_;
};

} // namespace nuvomend::testing
