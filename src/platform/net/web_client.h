// Web requests on libcurl's multi interface (in the browser, its fetch): sent at once, moved on
// by poll(), never blocking.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/routine.h"

namespace platform {

// Limits every request keeps. A body past maxBodyBytes ends the request as a network error.
struct WebLimits {
    static constexpr std::size_t kTextBody = 1u << 20;   // feeds, answers, collector replies
    static constexpr std::size_t kImageBody = 2u << 20;  // icons

    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    long lowSpeedBytesPerSecond = 1024;  // slower than this ...
    long lowSpeedSeconds = 10;           // ... for this long ends the request
    long maxRedirects = 3;               // only to http and https
    std::size_t maxBodyBytes = kTextBody;
};

// What a request came back with. Filled in by poll(); read-only for everyone else.
struct WebResponse {
    std::string url;
    bool done = false;
    bool networkError = false;  // no answer: refused, timed out, too large, bad address
    bool httpError = false;     // an answer with a status of 400 or more
    long status = 0;            // HTTP status, 0 without an answer
    std::string error;          // one line on what went wrong; empty on success
    std::string body;           // text or bytes, at most the limit

    bool failed() const { return networkError || httpError; }
};

using WebRequest = std::shared_ptr<const WebResponse>;

// A routine awaits a request with `co_await untilDone(request)`.
WaitAwaiter untilDone(WebRequest request);

class WebClient {
public:
    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Only http and https addresses are sent; anything else completes at the next poll as a
    // network error. Certificates are always checked.
    WebRequest get(std::string url, WebLimits limits = {});
    // A POST of `body` with the given content type (the analytics uploader's batches).
    WebRequest post(std::string url, std::string body, std::string contentType, WebLimits limits = {});

    // Moves every transfer on as far as it can without waiting, and completes the finished ones.
    void poll();
    int inFlight() const;
    // Ends every transfer at once as a network error (tests, shutdown).
    void cancelAll();

private:
    struct Transfer;
    WebRequest start(std::string url, std::string method, std::string body, std::string contentType,
                     const WebLimits& limits);
    void finish(Transfer& transfer, int curlCode);

    void* multi_ = nullptr;  // CURLM
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

// True for an http or https address without control characters: the only ones sent.
bool isWebAddress(const std::string& url);

// The process's web client.
WebClient& web();

}  // namespace platform
