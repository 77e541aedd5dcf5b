// Reading the game's configuration files.
#include "platform/system/app_config.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"

namespace platform {

namespace {
constexpr std::size_t kMaxConfigBytes = 1 << 20;
}

bool AppConfig::mergeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        logError("cannot read the configuration file " + path);
        return false;
    }
    std::string text;
    text.resize(kMaxConfigBytes + 1);
    file.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(file.gcount()));
    if (text.size() > kMaxConfigBytes) {
        logError("configuration file " + path + " is larger than 1 MiB; ignored");
        return false;
    }
    return mergeText(text, path);
}

bool AppConfig::mergeText(std::string_view text, std::string_view origin) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        logError("configuration " + std::string(origin) + " is not a JSON object; ignored");
        return false;
    }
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
