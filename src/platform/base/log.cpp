// Log lines fan out to standard error, the log file and any listeners.
#include "platform/base/log.h"

#include <cstdio>
#include <vector>

namespace platform {
namespace {

// Each line passes through logLine, which reads the one shared LogState and writes to standard
// error, then the open file, then the listeners. The other functions only change that state.
// LogCapture is built on the same pieces: while it lives it is a listener and holds standard error
// off.
struct LogState {
    std::FILE* file = nullptr;
    bool toStandardError = true;
    int nextListenerId = 1;
    std::vector<std::pair<int, LogListener>> listeners;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void logLine(LogLevel level, std::string_view text) {
    LogState& s = state();
    const char* prefix = level == LogLevel::Error ? "[error] " : "[info] ";
    // The precision bounds the print because a string_view need not end in a null character.
    if (s.toStandardError) std::fprintf(stderr, "%s%.*s\n", prefix, int(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix, int(text.size()), text.data());
        // Flushed per line so that the last lines before a crash reach the file.
        std::fflush(s.file);
    }
    // A listener may remove itself while being told: walk a copy.
    auto listeners = s.listeners;
    // With the copy, a listener removed during this walk still gets the current line, and one
    // added during it starts with the next.
    for (auto& [id, listener] : listeners) listener(level, text);
}

void logInfo(std::string_view text) { logLine(LogLevel::Info, text); }
void logError(std::string_view text) { logLine(LogLevel::Error, text); }

void openLogFile(const std::string& path) {
    closeLogFile();
    state().file = std::fopen(path.c_str(), "a");
    // The file is null here, so this error reaches only standard error and the listeners.
    if (!state().file) logError("cannot open the log file " + path);
}

void closeLogFile() {
    if (state().file) std::fclose(state().file);
    // Cleared so that a second close does nothing and logLine does not write to a closed handle.
    state().file = nullptr;
}

void setLogToStandardError(bool enabled) { state().toStandardError = enabled; }

int addLogListener(LogListener listener) {
    int id = state().nextListenerId++;
    state().listeners.emplace_back(id, std::move(listener));
    return id;
}

void removeLogListener(int id) {
    auto& listeners = state().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
    // Saves the setting instead of assuming true, so nested captures work when they end in reverse
    // order.
    hadStandardError_ = state().toStandardError;
    state().toStandardError = false;
    listener_ = addLogListener([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    removeLogListener(listener_);
    state().toStandardError = hadStandardError_;
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const Line& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::errorCount() const {
    int count = 0;
    for (const Line& line : lines_) count += line.level == LogLevel::Error;
    return count;
}

}  // namespace platform
