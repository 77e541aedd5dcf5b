// The game's log: information and error lines to standard error and a file in the data folder.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Error };

void logInfo(std::string_view text);
void logError(std::string_view text);
void logLine(LogLevel level, std::string_view text);

// Opens (appends to) the log file; lines logged before this go to standard error only.
void openLogFile(const std::string& path);
void closeLogFile();

// When false, nothing is written to standard error (the file and captures still get lines).
void setLogToStandardError(bool enabled);

// Every line also goes to the listeners (tests, the automation driver). The id unregisters.
using LogListener = std::function<void(LogLevel, std::string_view)>;
int addLogListener(LogListener listener);
void removeLogListener(int id);

// Collects lines while alive and keeps them off standard error: tests that expect an error line
// silence it and check it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int errorCount() const;

private:
    std::vector<Line> lines_;
    int listener_ = 0;
    bool hadStandardError_ = true;
};

}  // namespace platform
