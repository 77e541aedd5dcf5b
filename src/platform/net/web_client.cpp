// Web requests: one curl easy handle per transfer on a shared multi handle, moved on by poll().
#include "platform/net/web_client.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <algorithm>

#include "platform/base/log.h"

namespace platform {

// Runs each request as a Transfer that start() creates and poll() completes. start() returns a
// shared response that is still pending; curl fills its body from inside curl_multi_perform, and
// finish() sets the outcome. A done response's Transfer is erased, while the response lives as
// long as a caller holds it. Nothing here is locked, so start, poll and cancelAll must run on one
// thread.
bool isWebAddress(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        std::size_t n = std::char_traits<char>::length(prefix);
        if (url.size() < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!(startsWith("http://") || startsWith("https://"))) return false;
    // The cast keeps bytes from 0x80 up, negative where char is signed, from counting as control
    // characters.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

#ifndef __EMSCRIPTEN__
namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

// curl keeps raw pointers into this object (error text, POST body, the object itself), so it sits
// behind a unique_ptr and must not move or be freed while its handle is on the multi handle.
struct WebClient::Transfer {
    std::shared_ptr<WebResponse> response;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string postBody;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    bool refused = false;  // never sent: completes at the next poll
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        std::size_t bytes = size * count;
        // Checked before appending, so the body never passes the limit: with a limit of 1048576,
        // 1048000 bytes held and 1000 arriving make 1049000, and the whole chunk is dropped.
        // Landing exactly on the limit is accepted.
        if (t.response->body.size() + bytes > t.maxBody) {
            t.tooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        t.response->body.append(data, bytes);
        return bytes;
    }
};

WebClient::WebClient() {
    // Set up before the first multi handle. It is complete before web()'s static client is, so it
    // is destroyed after that client.
    static CurlGlobal global;
    multi_ = curl_multi_init();
}

WebClient::~WebClient() {
    // Easy handles must be off the multi handle before it is cleaned up.
    cancelAll();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebRequest WebClient::start(std::string url, std::string method, std::string body, std::string contentType,
                            const WebLimits& limits) {
    auto transfer = std::make_unique<Transfer>();
    transfer->response = std::make_shared<WebResponse>();
    transfer->response->url = url;
    transfer->maxBody = limits.maxBodyBytes;
    WebRequest handle = transfer->response;

    // A bad address stops before curl_easy_init, leaving easy null. Completion waits for poll(),
    // so a caller never gets an already finished response from here.
    if (!isWebAddress(url) || !(transfer->easy = curl_easy_init())) {
        transfer->refused = true;
        transfers_.push_back(std::move(transfer));
        return handle;
    }
    CURL* e = transfer->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // An announced length past the limit is refused before a byte of the body arrives.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, transfer.get());
    if (method == "POST") {
        // curl does not copy POSTFIELDS, so the body first moves to where it outlives the
        // transfer. The explicit size lets it contain zero bytes.
        transfer->postBody = std::move(body);
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, transfer->postBody.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postBody.size()));
        transfer->headers = curl_slist_append(transfer->headers, ("Content-Type: " + contentType).c_str());
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, transfer->headers);
    }
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    transfers_.push_back(std::move(transfer));
    return handle;
}

void WebClient::poll() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);

    CURLMsg* message = nullptr;
    int left = 0;
    while ((message = curl_multi_info_read(multi, &left))) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result is passed by value because finish() removes the handle, which invalidates the
        // message.
        if (transfer) finish(*transfer, int(message->data.result));
    }
    // These never joined the multi handle, so no message arrives for them.
    for (auto& t : transfers_)
        if (t->refused) {
            t->response->networkError = true;
            t->response->error = "refused address (only http and https are fetched): " + t->response->url;
            t->response->done = true;
        }
    // Completed transfers leave; their responses live on in the callers' handles.
    std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& t) { return t->response->done; });
}

void WebClient::finish(Transfer& t, int code) {
    WebResponse& r = *t.response;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    // A transfer error outranks the status: a 200 answer whose body passes the limit ends as a
    // network error with status still 200.
    if (code != CURLE_OK) {
        r.networkError = true;
        // write() returning 0 reaches here as a general write error, so tooLarge tells it apart;
        // CURLE_FILESIZE_EXCEEDED comes from the announced length.
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            r.error = "body larger than " + std::to_string(t.maxBody) + " bytes";
        else r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(CURLcode(code));
        // A cut-off body is dropped, whereas the body of a 400 or higher answer stays readable.
        r.body.clear();
    } else if (status >= 400) {
        r.httpError = true;
        r.error = "HTTP/1.1 " + std::to_string(status);
    }
    r.done = true;
}

void WebClient::cancelAll() {
    for (auto& t : transfers_) {
        // Handles come off before clear() destroys them; refused ones were never added.
        if (t->easy && !t->refused) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        t->response->networkError = true;
        t->response->error = "cancelled";
        t->response->done = true;
    }
    transfers_.clear();
}

#endif  // the browser's transfers are in web_client_fetch.cpp

// The same on the desktop and in the browser: each backend's start() does the transfer.
WebRequest WebClient::get(std::string url, WebLimits limits) { return start(std::move(url), "GET", {}, {}, limits); }

WebRequest WebClient::post(std::string url, std::string body, std::string contentType, WebLimits limits) {
    return start(std::move(url), "POST", std::move(body), std::move(contentType), limits);
}

int WebClient::inFlight() const { return int(transfers_.size()); }

WaitAwaiter untilDone(WebRequest request) {
    // The lambda holds its own share, so the response outlasts the wait even if the caller drops
    // its handle.
    return waitUntil([request = std::move(request)] { return request->done; });
}

WebClient& web() {
    static WebClient client;
    return client;
}

}  // namespace platform
