// The page's request entry point and the in-page query.
#include "platform/system/browser_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace {
PageRequestHandler& pageHandler() {
    static PageRequestHandler handler;
    return handler;
}
}  // namespace

bool runsInBrowserPage() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

void setPageRequestHandler(PageRequestHandler handler) { pageHandler() = std::move(handler); }

void tellPage(std::string_view event, std::string_view detail) {
#ifdef __EMSCRIPTEN__
    const std::string e(event), d(detail);
    // clang-format off
    EM_ASM({
        if (typeof Module.malldayPageEvent === "function") Module.malldayPageEvent(UTF8ToString($0), UTF8ToString($1));
    }, e.c_str(), d.c_str());
    // clang-format on
#else
    (void)event;
    (void)detail;
#endif
}

std::string answerPageRequest(std::string_view line) {
    if (!pageHandler())
        return "{\"ok\":false,\"error\":\"the driver is not running: start the page with --automation\"}";
    return pageHandler()(line);
}

}  // namespace platform

#ifdef __EMSCRIPTEN__
// One request line in, its reply line out; the text is valid until the next request.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mallday_request(const char* line) {
    static std::string reply;
    reply = platform::answerPageRequest(line ? std::string_view(line) : std::string_view());
    return reply.c_str();
}
#endif
