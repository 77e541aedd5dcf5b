// Requests on standard input, replies on the standard output set aside for them.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "app/automation/channel.h"
#include "platform/base/log.h"

namespace automation {
namespace {

// Carries requests and replies as text lines over the process's own standard streams.
// claimStandardOutput() belongs before the first reply: it moves the real output to a private
// descriptor kept in replyFd and points descriptor 1 at standard error, so ordinary prints cannot
// mix with replies. wait() drains lines_ before it polls for more input, and reply() writes to
// replyFd.
int replyFd = STDOUT_FILENO;

// Writes all of `bytes`; false when the reader has gone.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

class StdioChannel final : public RequestChannel {
public:
    Event wait(int timeoutMs, std::string& line) override {
        while (true) {
            LineSplitter::Line next;
            if (lines_.next(next)) {
                line = std::move(next.text);
                if (next.tooLong) return Event::TooLong;
                if (isBlankLine(line)) continue;
                return Event::Request;
            }
            // Checked only once lines_ has run dry, so requests read before the end of input are
            // still handed out.
            if (closed_) return Event::Closed;
            pollfd in{STDIN_FILENO, POLLIN, 0};
            int ready = ::poll(&in, 1, timeoutMs);
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) return Event::Timeout;
            char buffer[65536];
            // A failed poll skips the read and leaves errno as poll set it, so both failures share
            // the handling below.
            ssize_t n = ready < 0 ? -1 : ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n < 0) platform::logError("automation: reading standard input failed");
                closed_ = true;
                lines_.finish();
                continue;
            }
            lines_.feed(std::string_view(buffer, std::size_t(n)));
        }
    }

    void reply(std::string_view line) override {
        std::string text(line);
        text += '\n';
        // Every reply is still tried after a loss; only the log message is held to one.
        if (!writeAll(replyFd, text) && !replyLost_) {
            replyLost_ = true;
            platform::logError("automation: standard output is closed; replies are lost");
        }
    }

private:
    LineSplitter lines_;
    bool closed_ = false;
    bool replyLost_ = false;
};

}  // namespace

void claimStandardOutput() {
    // Buffered text must leave while descriptor 1 is still the old output; after dup2 it would go
    // to standard error.
    std::cout.flush();
    std::fflush(stdout);
    int saved = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved < 0) return;  // no standard output to protect
    replyFd = saved;
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    // A reader that went away must not kill the game: writes then fail with EPIPE instead.
    ::signal(SIGPIPE, SIG_IGN);
}

std::unique_ptr<RequestChannel> openStdioChannel() { return std::make_unique<StdioChannel>(); }

}  // namespace automation
