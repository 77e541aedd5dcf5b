// The automation protocol on a loopback TCP port: one client at a time, each proving with the
// session's token that it runs as someone who can read the data folder.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

#include "app/automation/channel.h"
#include "app/automation/driver.h"
#include "platform/base/log.h"

namespace automation {
namespace {

constexpr int kSendTimeoutSeconds = 5;
// A client that has not said a valid hello by then is let go, so nobody can hold the only slot
// by connecting and saying nothing (or half a line).
constexpr std::chrono::milliseconds kHelloDeadline{2000};

std::string newToken() {
    std::random_device random;  // the kernel's generator on Linux
    static const char digits[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 8; ++i) {
        unsigned int word = random();
        for (int j = 0; j < 8; ++j) token += digits[(word >> (j * 4)) & 0xf];
    }
    return token;
}

bool writeTokenFile(const std::string& path, const std::string& token) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    std::string text = token + "\n";
    ok = ok && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ok = ::close(fd) == 0 && ok;
    return ok;
}

// The token file ends with a line break, and a client that sends the file's text as it stands
// gives the token: one trailing line break ("\n" or "\r\n") is not part of it.
std::string_view withoutLineBreak(std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

bool sameToken(std::string_view given, std::string_view b) {
    std::string_view a = withoutLineBreak(given);
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= (unsigned char)(a[i] ^ b[i]);
    return difference == 0;
}

// Says why and hangs up. What the peer already sent is read first: closing with unread bytes
// would reset the connection and lose the explanation.
void refuse(int fd, std::string_view error);

bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

void refuse(int fd, std::string_view error) {
    sendAll(fd, Driver::errorLine(error) + "\n");
    ::shutdown(fd, SHUT_WR);
    char sink[4096];
    for (int i = 0; i < 256 && ::recv(fd, sink, sizeof sink, MSG_DONTWAIT) > 0; ++i) {}
    ::close(fd);
}

class TcpChannel final : public RequestChannel {
public:
    TcpChannel(int listenFd, std::string token) : listen_(listenFd), token_(std::move(token)) {}
    ~TcpChannel() override {
        dropClient("");
        ::close(listen_);
    }

    Event wait(int timeoutMs, std::string& line) override {
        const auto giveUpAt = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (true) {
            if (client_ >= 0 && !authenticated_ && Clock::now() >= helloDue_) {
                refuse(client_,
                       "no hello within " + std::to_string(kHelloDeadline.count() / 1000) + " seconds; disconnected");
                forgetClient();
                platform::logInfo("automation: a client said no hello in time; disconnected");
            }
            if (client_ >= 0) {
                LineSplitter::Line next;
                if (lines_.next(next)) {
                    if (!next.tooLong && isBlankLine(next.text)) continue;
                    if (!authenticated_) {
                        checkHello(next);
                        if (!authenticated_) continue;
                    }
                    line = std::move(next.text);
                    return next.tooLong ? Event::TooLong : Event::Request;
                }
            }
            // A client trickling bytes in does not keep the caller (the window's idle work) waiting.
            if (Clock::now() >= giveUpAt) return Event::Timeout;
            // Wake for the hello deadline too, however long the caller would wait.
            auto until = giveUpAt;
            if (client_ >= 0 && !authenticated_) until = std::min(until, helloDue_);
            auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
            pollfd fds[2] = {{listen_, POLLIN, 0}, {client_, POLLIN, 0}};
            int ready = ::poll(fds, client_ >= 0 ? 2 : 1, int(std::max<long long>(left, 0)));
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return Event::Timeout;
            if (ready == 0) continue;  // the wait or the hello deadline is over: both are seen above
            // The client that is leaving goes first, so the one arriving behind it is not turned away.
            if (client_ >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) readClient();
            if (fds[0].revents & POLLIN) acceptClient();
        }
    }

    void reply(std::string_view line) override {
        if (client_ < 0) return;
        std::string text(line);
        text += '\n';
        if (!sendAll(client_, text)) dropClient("automation: the client stopped taking replies; disconnected");
    }

private:
    void acceptClient() {
        int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        timeval timeout{kSendTimeoutSeconds, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        if (client_ >= 0) {
            refuse(fd, "another client is connected; one at a time");
            return;
        }
        client_ = fd;
        authenticated_ = false;
        helloDue_ = Clock::now() + kHelloDeadline;
        lines_.clear();
        platform::logInfo("automation: a client connected");
    }

    void readClient() {
        char buffer[65536];
        ssize_t n = ::recv(client_, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) return;
        if (n <= 0) {
            dropClient("automation: the client left");
            return;
        }
        lines_.feed(std::string_view(buffer, std::size_t(n)));
    }

    // The first line must be {"cmd": "hello", "token": ...}; it is then answered like any request.
    void checkHello(const LineSplitter::Line& line) {
        bool good = false;
        if (!line.tooLong) {
            try {
                json hello = parseRequestLine(line.text);
                auto token = hello.find("token");
                good = hello["cmd"] == "hello" && token != hello.end() && token->is_string() &&
                       sameToken(token->get<std::string>(), token_);
            } catch (const RequestError&) {}
        }
        if (good) {
            authenticated_ = true;
            return;
        }
        refuse(client_,
               "the first request must be {\"cmd\": \"hello\", \"token\": ...} with the token from the "
               "data folder's automation-token file");
        forgetClient();
        platform::logInfo("automation: a client did not give the session token; disconnected");
    }

    void dropClient(const char* why) {
        if (client_ < 0) return;
        ::close(client_);
        forgetClient();
        if (*why) platform::logInfo(why);
    }

    // After the socket was closed (or handed to refuse, which closes it).
    void forgetClient() {
        client_ = -1;
        authenticated_ = false;
        lines_.clear();
    }

    using Clock = std::chrono::steady_clock;
    int listen_;
    int client_ = -1;
    bool authenticated_ = false;
    Clock::time_point helloDue_{};
    std::string token_;
    LineSplitter lines_;
};

}  // namespace

std::unique_ptr<RequestChannel> openTcpChannel(int port, const std::string& tokenFile) {
    std::string token = newToken();
    if (!writeTokenFile(tokenFile, token)) {
        platform::logError("automation: cannot write the token file " + tokenFile + ": " + std::strerror(errno));
        return nullptr;
    }
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        platform::logError(std::string("automation: no socket: ") + std::strerror(errno));
        return nullptr;
    }
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from another machine
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
        platform::logError("automation: cannot serve on 127.0.0.1:" + std::to_string(port) + ": " +
                           std::strerror(errno));
        ::close(fd);
        return nullptr;
    }
    platform::logInfo("automation: serving on 127.0.0.1:" + std::to_string(port) + "; token in " + tokenFile);
    return std::make_unique<TcpChannel>(fd, std::move(token));
}

}  // namespace automation
