#pragma once

namespace yandrel::qt {

// Knows whether Chromium is asking one of the views about a navigation right now. While it
// is, nothing may start a load or a nested event loop: loads started then are reported to
// crash, and a nested loop there was seen never to return. Shared by the ten views and the
// message boxes.
class NavigationGuard {
public:
    bool inside() const { return depth_ > 0; }

    class Scope {
    public:
        explicit Scope(NavigationGuard& guard) : guard_(guard) { ++guard_.depth_; }
        ~Scope() { --guard_.depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        NavigationGuard& guard_;
    };

private:
    int depth_ = 0;
};

} // namespace yandrel::qt
