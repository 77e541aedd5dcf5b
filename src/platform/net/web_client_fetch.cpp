// Web requests in the browser: the page's fetch, through emscripten's fetch API. The browser
// checks certificates and follows redirects itself; a server on another origin must allow the
// game's origin (CORS), or the request ends as a network error.
#ifdef __EMSCRIPTEN__
#include "platform/net/web_client.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "platform/base/log.h"

namespace platform {

// Keeps the browser's callbacks apart from what callers see: answered() only stores the result in
// the Transfer, and the next poll() judges it and completes the shared response. start() hands the
// browser a raw pointer to the Transfer, so that object must stay in place until the answer comes
// or the fetch is closed. poll() then erases completed entries, and cancelAll() completes whatever
// is still waiting.
struct WebClient::Transfer {
    std::shared_ptr<WebResponse> response;
    emscripten_fetch_t* fetch = nullptr;
    std::string method, postBody, contentType;
    std::size_t maxBody = 0;
    bool refused = false;   // never sent: completes at the next poll
    bool finished = false;  // the browser answered; poll() completes it
    bool ok = false;
    long status = 0;
    std::string body;

    ~Transfer() {
        if (fetch) emscripten_fetch_close(fetch);
    }

    static void answered(emscripten_fetch_t* fetch, bool ok) {
        auto* t = static_cast<Transfer*>(fetch->userData);
        t->finished = true;
        t->ok = ok;
        t->status = fetch->status;
        // Copied because closing the fetch frees its data; an answer without a body leaves this
        // string empty.
        if (fetch->data && fetch->numBytes > 0) t->body.assign(fetch->data, std::size_t(fetch->numBytes));
    }
};

WebClient::WebClient() = default;
WebClient::~WebClient() { cancelAll(); }

WebRequest WebClient::start(std::string url, std::string method, std::string body, std::string contentType,
                            const WebLimits& limits) {
    auto transfer = std::make_unique<Transfer>();
    transfer->response = std::make_shared<WebResponse>();
    transfer->response->url = url;
    transfer->maxBody = limits.maxBodyBytes;
    WebRequest handle = transfer->response;
    if (!isWebAddress(url)) {
        transfer->refused = true;
        transfers_.push_back(std::move(transfer));
        return handle;
    }
    transfer->method = method;
    // The browser reads the POST body after start() has returned, so it must belong to the
    // Transfer, not to this call.
    transfer->postBody = std::move(body);
    transfer->contentType = std::move(contentType);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // The init above zeroed the struct, so copying at most one byte less than the field leaves a
    // terminator.
    std::strncpy(attr.requestMethod, transfer->method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Clamped because a negative limit would turn into a huge unsigned timeout: with a 32-bit
    // long, -1 becomes 4294967295.
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, limits.totalTimeoutMs));
    // Stays valid after the push_back below: moving the unique_ptr does not move the Transfer.
    attr.userData = transfer.get();
    attr.onsuccess = [](emscripten_fetch_t* f) { Transfer::answered(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { Transfer::answered(f, false); };
    const char* headers[] = {"Content-Type", transfer->contentType.c_str(), nullptr};
    if (transfer->method == "POST") {
        attr.requestData = transfer->postBody.data();
        attr.requestDataSize = transfer->postBody.size();
        attr.requestHeaders = headers;
    }
    transfer->fetch = emscripten_fetch(&attr, url.c_str());
    transfers_.push_back(std::move(transfer));
    return handle;
}

void WebClient::poll() {
    for (auto& t : transfers_) {
        WebResponse& r = *t->response;
        if (t->refused) {
            r.networkError = true;
            r.error = "refused address (only http and https are fetched): " + r.url;
            r.done = true;
        } else if (t->finished) {
            r.status = t->status;
            // Tested before the status, so an oversized 404 page counts as a network error, not an
            // HTTP error. With a limit of 1048576, a body of that size passes and one of 1048577
            // does not.
            if (t->body.size() > t->maxBody) {
                r.networkError = true;
                r.error = "body larger than " + std::to_string(t->maxBody) + " bytes";
            } else if (t->status == 0) {
                r.networkError = true;
                r.error = "no answer (refused, timed out, or not allowed by the server's CORS headers)";
            } else if (t->status >= 400) {
                r.httpError = true;
                r.error = "HTTP " + std::to_string(t->status);
                // An error page is kept for the caller, as in the desktop client.
                r.body = std::move(t->body);
            } else {
                r.body = std::move(t->body);
            }
            r.done = true;
        }
    }
    // Erasing runs the destructor, which closes the fetch; this happens here and not inside the
    // browser's callback.
    std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& t) { return t->response->done; });
}

void WebClient::cancelAll() {
    for (auto& t : transfers_) {
        if (t->fetch && !t->finished) emscripten_fetch_close(t->fetch);  // aborts it
        t->fetch = nullptr;
        // Callers may hold the response after its entry is gone, so it must be completed before
        // clear(), or a routine awaiting it would never resume.
        t->response->networkError = true;
        t->response->error = "cancelled";
        t->response->done = true;
    }
    transfers_.clear();
}

}  // namespace platform
#endif
