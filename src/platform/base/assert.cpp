// The assertion handler: by default a log line with where it broke, then a stop.
#include "platform/base/assert.h"

#include <cstdlib>
#include <string>

#include "platform/base/log.h"

namespace platform {
namespace {

AssertionHandler& installed() {
    static AssertionHandler handler;
    return handler;
}

void stopWithLogLine(const AssertionFailure& failure) {
    logError("internal fault: " + std::string(failure.message) + " (" + std::string(failure.condition) + " at " +
             std::string(failure.file) + ":" + std::to_string(failure.line) + ")");
    std::abort();
}

}  // namespace

AssertionHandler setAssertionHandler(AssertionHandler handler) {
    AssertionHandler previous = std::move(installed());
    installed() = std::move(handler);
    return previous;
}

void assertionFailed(const AssertionFailure& failure) {
    if (installed()) installed()(failure);
    else stopWithLogLine(failure);
}

}  // namespace platform
