// Settings of a build of the game: package identifier, platform, server and store addresses.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

// A flat JSON object of string values. Files are read whole; a bad file is logged and leaves the
// values read so far in place.
class AppConfig {
public:
    // Merges the string values of the JSON object in `path` over the current ones. A missing,
    // unreadable, oversized (> 1 MiB) or malformed file, anything but a regular file (a FIFO, a
    // device, a folder), or a non-string value, is logged.
    bool mergeFile(const std::string& path);
    bool mergeText(std::string_view text, std::string_view origin);

    std::string get(std::string_view key, std::string_view fallback = "") const;
    void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

// The process's configuration.
AppConfig& appConfig();

}  // namespace platform
