// Cutting request streams into lines with a length limit.
#include "app/automation/channel.h"

namespace automation {

// Cuts a stream that arrives in pieces of any size into lines of at most max_ bytes. feed gathers
// bytes in partial_ up to a newline and queues the line in ready_, from which next takes the
// oldest; finish queues a last line that had no newline. An over-long line is not kept:
// discarding_ skips the rest of it, and an empty entry marked too long takes its place.
bool isBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

void LineSplitter::push(std::string text, bool tooLong) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    ready_.push_back({tooLong, tooLong ? std::string() : std::move(text)});
}

void LineSplitter::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        std::size_t newline = bytes.find('\n');
        std::string_view piece = bytes.substr(0, newline);
        if (!discarding_) {
            // One spare byte for the '\r' of a line of exactly the limit.
            if (partial_.size() + piece.size() > max_ + 1) {
                discarding_ = true;
                partial_.clear();
                partial_.shrink_to_fit();
            } else {
                partial_.append(piece);
            }
        }
        if (newline == std::string_view::npos) return;
        if (discarding_) {
            push({}, true);
            discarding_ = false;
        } else {
            std::string text = std::move(partial_);
            // A moved-from string may hold anything, so it is emptied before the next line.
            partial_.clear();
            if (!text.empty() && text.back() == '\r') text.pop_back();
            // With a limit of 4, "abcd\r" and "abcde" both pass the check above; the first is now
            // 4 bytes and fits, the second is refused here.
            if (text.size() > max_) push({}, true);
            else push(std::move(text), false);
        }
        bytes.remove_prefix(newline + 1);
    }
}

void LineSplitter::finish() {
    if (discarding_ || partial_.size() > max_ + (partial_.ends_with('\r') ? 1 : 0)) push({}, true);
    else if (!partial_.empty()) push(std::move(partial_), false);
    partial_.clear();
    discarding_ = false;
}

bool LineSplitter::next(Line& line) {
    if (ready_.empty()) return false;
    line = std::move(ready_.front());
    ready_.pop_front();
    return true;
}

void LineSplitter::clear() {
    partial_.clear();
    discarding_ = false;
    ready_.clear();
}

}  // namespace automation
