// Reading the game's configuration files.
#include "platform/system/app_config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"

namespace platform {

namespace {
// Builds one flat map of configuration strings out of JSON files. mergeFile reads a regular file
// into memory under this size limit and hands the text to mergeText, which parses it and copies
// the string entries over those already held. Later merges therefore win, and a file rejected as a
// whole changes nothing.
constexpr std::size_t kMaxConfigBytes = 1 << 20;
}

bool AppConfig::mergeFile(const std::string& path) {
    // Opened without waiting, so a FIFO with no writer (or a device) cannot hold the start up;
    // only a regular file is then read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        logError("cannot read the configuration file " + path + ": " + std::strerror(errno));
        return false;
    }
    struct stat info {};
    // Asks about the open descriptor rather than the path, so the file checked is the one read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        logError("configuration file " + path + " is not a regular file; ignored");
        return false;
    }
    // One byte over the limit tells a full file from an oversized one: 1048576 bytes end with a
    // zero read and pass, while 1048577 fill the buffer and are refused.
    std::string text(kMaxConfigBytes + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        // A signal interrupted the read before any data came, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            logError("cannot read the configuration file " + path + ": " + std::strerror(errno));
            return false;
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    text.resize(got);
    if (text.size() > kMaxConfigBytes) {
        logError("configuration file " + path + " is larger than 1 MiB; ignored");
        return false;
    }
    return mergeText(text, path);
}

bool AppConfig::mergeText(std::string_view text, std::string_view origin) {
    // The false turns exceptions off: bad syntax, empty text included, yields a discarded value.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        logError("configuration " + std::string(origin) + " is not a JSON object; ignored");
        return false;
    }
    // False does not mean nothing was merged: {"a":"x","b":3} stores a, logs b and returns false.
    bool allGood = true;
    for (auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            logError("configuration " + std::string(origin) + ": \"" + key + "\" should be a string; ignored");
            allGood = false;
            continue;
        }
        values_[key] = value.get<std::string>();
    }
    return allGood;
}

std::string AppConfig::get(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

AppConfig& appConfig() {
    static AppConfig config;
    return config;
}

}  // namespace platform
