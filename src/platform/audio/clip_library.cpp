// Loads clips from the audio folder by checked name and keeps them for the whole run.
#include "platform/audio/clip_library.h"

#include "platform/audio/wav.h"
#include "platform/base/log.h"

namespace platform {
namespace {

constexpr std::size_t kMaxNameLength = 128;

std::string_view withoutExtension(std::string_view name) {
    constexpr std::string_view extension = ".wav";
    if (name.size() > extension.size() && name.substr(name.size() - extension.size()) == extension)
        name.remove_suffix(extension.size());
    return name;
}

}  // namespace

ClipLibrary::ClipLibrary(std::string folder) : folder_(std::move(folder)) {}

bool ClipLibrary::isValidName(std::string_view name) {
    name = withoutExtension(name);
    if (name.empty() || name.size() > kMaxNameLength) return false;
    bool partStart = true;
    for (char c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (c == '/') {
            if (partStart) return false;  // a leading '/' or an empty part
            partStart = true;
        } else if (plain) {
            partStart = false;
        } else {
            return false;
        }
    }
    return !partStart;
}

ClipPtr ClipLibrary::get(std::string_view name) {
    const std::string_view key = withoutExtension(name);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    ClipPtr clip;
    if (!isValidName(name)) {
        logError("audio: '" + std::string(name) + "' is not a usable sound name; it stays silent");
    } else {
        Clip loaded = loadWav(folder_ + "/" + std::string(key) + ".wav");  // logs its own failure
        loaded.name = std::string(key);
        if (!loaded.empty()) clip = std::make_shared<const Clip>(std::move(loaded));
    }
    clips_.emplace(std::string(key), clip);
    return clip;
}

void ClipLibrary::add(std::string name, Clip clip) {
    clip.name = name;
    clips_[std::move(name)] = clip.empty() ? nullptr : std::make_shared<const Clip>(std::move(clip));
}

}  // namespace platform
