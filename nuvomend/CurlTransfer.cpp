/*
 * Runs one HTTP(S) download with libcurl's easy interface and turns curl's callbacks into observer
 * states. fetch() configures the handle, points every callback at a Run on its stack, and blocks
 * in curl_easy_perform. onBody checks the final status before any byte reaches the sink, and it
 * stops the transfer on a bad status, a sink error or an abort. Afterwards fetch() picks one error
 * message in a fixed order, or reports success with the content type. aborted_ is read by the body
 * and progress callbacks, so abort() from another thread ends a running fetch.
 */
#include "nuvomend/CurlTransfer.h"

#include <algorithm>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <optional>

#include "nuvomend/StateText.h"
#include "nuvomend/UpdateError.h"

namespace nuvomend {
namespace {

// What the callbacks of one fetch share.
struct Run {
    CURL* curl;
    ByteSink& sink;
    TransferObserver& observer;
    const std::atomic<bool>& aborted;
    // Body bytes counted across calls, used only to find the 120 KiB boundaries.
    size_t received = 0;
    bool headerSeen = false;
    bool statusChecked = false;
    // Set when the first body arrives under a non-2xx status, and kept for the error message.
    std::optional<long> badStatus;
    // The sink's message, stored because its exception must not unwind through curl's C callback.
    std::optional<std::string> sinkError;
};

bool isSuccess(long status)
{
    return status >= 200 && status <= 299;
}

int onSocket(void* user, curl_socket_t, curlsocktype purpose)
{
    // Only sockets opened for a connection report. By then the lookup is done, so resolved and
    // connecting are reported together.
    if (purpose == CURLSOCKTYPE_IPCXN) {
        Run& run = *static_cast<Run*>(user);
        run.observer.stateChanged(kStateResolved);
        run.observer.stateChanged(kStateConnecting);
    }
    return CURL_SOCKOPT_OK;
}

// Installed as the pre-request callback, which curl calls once a connection is up and just before
// the request is sent.
int onConnected(void* user, char*, char*, int, int)
{
    Run& run = *static_cast<Run*>(user);
    run.observer.stateChanged(kStateConnected);
    run.observer.stateChanged(kStateRequesting);
    return CURL_PREREQFUNC_OK;
}

size_t onHeader(char*, size_t size, size_t count, void* user)
{
    Run& run = *static_cast<Run*>(user);
    // Only the first header line of the whole fetch reports request-sent, even when it belongs to
    // a redirect reply; all later header lines are just accepted.
    if (!run.headerSeen) {
        run.headerSeen = true;
        run.observer.stateChanged(kStateRequestSent);
    }
    return size * count;
}

// Returning anything but `bytes` makes curl stop the transfer with CURLE_WRITE_ERROR.
size_t onBody(char* data, size_t size, size_t count, void* user)
{
    Run& run = *static_cast<Run*>(user);
    const size_t bytes = size * count;
    // Returning 0 ends the transfer. fetch() then reports the cancel message, because it checks
    // aborted_ first.
    if (run.aborted)
        return 0;
    // Bodies of followed redirects never get here, so the first body is the final reply's:
    // an error page must not be written as if it were the file.
    if (!run.statusChecked) {
        long status = 0;
        curl_easy_getinfo(run.curl, CURLINFO_RESPONSE_CODE, &status);
        if (!isSuccess(status)) {
            run.badStatus = status;
            return 0;
        }
        run.statusChecked = true;
    }
    for (size_t offset = 0; offset < bytes;) {
        // Reports receiving once at the start of each 120 KiB. With received at 100 KiB and 50 KiB
        // arriving, the first pass takes 20 KiB up to the boundary, and the second starts a new
        // chunk and reports.
        const size_t inChunk = run.received % CurlTransfer::kChunkBytes;
        if (inChunk == 0)
            run.observer.stateChanged(kStateReceiving);
        const size_t take = std::min(bytes - offset, CurlTransfer::kChunkBytes - inChunk);
        run.received += take;
        offset += take;
    }
    try {
        // The sink may throw; its message is kept and 0 is returned, so curl stops with a write
        // error.
        run.sink.write(data, bytes);
    } catch (const UpdateError& error) {
        run.sinkError = error.what();
        return 0;
    }
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK. curl also calls this while
    // no bytes arrive, so an abort does not wait for data.
    return static_cast<Run*>(user)->aborted ? 1 : 0;
}

} // namespace

CurlTransfer::CurlTransfer()
{
    // curl_global_init must run once per process before other curl use; call_once keeps concurrent
    // constructors from racing on it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

TransferResult CurlTransfer::fetch(const std::string& address, ByteSink& sink, TransferObserver& observer)
{
    TransferResult result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        observer.stateChanged(kStateError);
        result.error = "网络组件无法初始化。";
        return result;
    }
    Run run{curl.get(), sink, observer, aborted_, 0, false, false, std::nullopt, std::nullopt};
    // curl writes its detailed message here during curl_easy_perform, so the buffer must live on
    // this frame until then.
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.c_str());
    // The addresses come from the network: only web addresses, never file:// or the like.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    // Keeps curl from using signals for timeouts, which matters when fetch runs off the main
    // thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "nuvomend");
    // Larger reads mean fewer calls per megabyte; the body still streams straight to the file.
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    // curl then refuses a reply whose announced size exceeds the sink's limit before any body is
    // written.
    if (const std::optional<uint64_t> limit = sink.limit())
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(*limit));
    curl_easy_setopt(c, CURLOPT_SOCKOPTFUNCTION, onSocket);
    curl_easy_setopt(c, CURLOPT_SOCKOPTDATA, &run);
    curl_easy_setopt(c, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(c, CURLOPT_PREREQDATA, &run);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &run);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &run);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &run);

    observer.stateChanged(kStateResolving);
    // An abort set before the call skips the network entirely.
    const CURLcode code = aborted_ ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // The order is cancel, then bad status, then sink error, then curl's own error. A 404 with an
    // error page sets badStatus and makes perform fail with CURLE_WRITE_ERROR, but the message
    // names HTTP 404. A bodiless non-2xx reply ends with CURLE_OK and is caught by the status
    // check.
    if (aborted_)
        result.error = "下载已取消。";
    else if (run.badStatus || (code == CURLE_OK && !isSuccess(status)))
        result.error = "服务器返回 HTTP " + std::to_string(run.badStatus.value_or(status)) + "。";
    else if (run.sinkError)
        result.error = *run.sinkError;
    else if (code != CURLE_OK)
        result.error = std::string("网络错误：") + (errorText[0] != '\0' ? errorText : curl_easy_strerror(code));
    if (!result.error.empty()) {
        observer.stateChanged(kStateError);
        return result;
    }
    char* contentType = nullptr;
    // A reply without a content type leaves result.contentType unset.
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType != nullptr)
        result.contentType = contentType;
    result.ok = true;
    observer.stateChanged(kStateResponseReceived);
    observer.stateChanged(kStateCompleted);
    return result;
}

} // namespace nuvomend
