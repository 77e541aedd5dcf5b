// Where requests come from and replies go: standard input and output, or a loopback TCP port.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "app/automation/request.h"

namespace automation {

// Cuts a byte stream into lines ('\n', with an optional '\r' before it). A line longer than the
// limit is thrown away as it arrives and comes out as one TooLong entry in its place.
class LineSplitter {
public:
    struct Line {
        bool tooLong = false;
        std::string text;
    };

    explicit LineSplitter(std::size_t maxLineBytes = kMaxRequestBytes) : max_(maxLineBytes) {}
    void feed(std::string_view bytes);
    // The end of the stream: a last line without '\n' still counts.
    void finish();
    bool next(Line& line);
    void clear();

private:
    void push(std::string text, bool tooLong);

    std::size_t max_;
    std::string partial_;
    bool discarding_ = false;
    std::deque<Line> ready_;
};

// True for a line of nothing but spaces and tabs: not a request, and not answered.
bool isBlankLine(std::string_view line);

class RequestChannel {
public:
    enum class Event { Request, TooLong, Timeout, Closed };

    virtual ~RequestChannel() = default;
    // Waits up to `timeoutMs` for the next request line. Closed means no request will ever come.
    virtual Event wait(int timeoutMs, std::string& line) = 0;
    // Sends one reply line (the newline is added).
    virtual void reply(std::string_view line) = 0;
};

// Keeps standard output for replies: the original stream is set aside for them and file
// descriptor 1 then points at standard error, so nothing else the process (or a library) prints
// can ever land between two replies. Call once, first thing, in automation mode.
void claimStandardOutput();

// Requests on standard input, replies on the claimed standard output. End of input closes it.
std::unique_ptr<RequestChannel> openStdioChannel();

// Serves 127.0.0.1:port to one client at a time. A client first sends
// {"cmd": "hello", "token": T} with T read from `tokenFile`, which is written at start with
// owner-only access; anything else closes the connection. Returns nullptr (logged) when the port
// cannot be bound.
std::unique_ptr<RequestChannel> openTcpChannel(int port, const std::string& tokenFile);

}  // namespace automation
