#pragma once

#include <atomic>

#include "nuvomend/Transfer.h"

namespace nuvomend {

// The transfer on libcurl, over http and https only. States come from curl's own steps:
// 1 before the name lookup, 2 and 3 when a socket for the found address is about to connect,
// 4 and 5 when the connection stands and the request goes out, 6 at the first reply header,
// 7 at the start of each 120 KiB of body (the unit a progress step stands for), 8 when the
// reply is complete and good, then 12; 11 on any error.
class CurlTransfer final : public Transfer {
public:
    CurlTransfer();

    TransferResult fetch(const std::string& address, ByteSink& sink, TransferObserver& observer) override;

    // Makes a running fetch, and every later one until resume(), stop with an error. Safe to
    // call from another thread: the window uses it when it closes during a download.
    void abort() { aborted_ = true; }
    void resume() { aborted_ = false; }

    // A transfer that stalls (less than 1 byte/s) this long is given up.
    static constexpr long kStallSeconds = 60;
    static constexpr long kConnectSeconds = 30;
    static constexpr size_t kChunkBytes = 120 * 1024;
    static constexpr long kReceiveBufferBytes = 256 * 1024;

private:
    std::atomic<bool> aborted_{false};
};

} // namespace nuvomend
