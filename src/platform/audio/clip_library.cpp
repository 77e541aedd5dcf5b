// Loads clips from the audio folder by checked name and keeps them for the whole run.
#include "platform/audio/clip_library.h"

#include <filesystem>

#include "platform/audio/ogg_vorbis.h"
#include "platform/audio/wav.h"
#include "platform/base/log.h"

namespace platform {
namespace {

constexpr std::size_t kMaxNameLength = 128;

std::string_view withoutExtension(std::string_view name) {
    for (std::string_view extension : {std::string_view(".ogg"), std::string_view(".wav")}) {
        if (name.size() > extension.size() && name.substr(name.size() - extension.size()) == extension) {
            name.remove_suffix(extension.size());
            break;
        }
    }
    return name;
}

// The shipped sounds are Ogg Vorbis; a WAV of the same name is read when there is no Ogg file
// (a sound dropped in while working on it).
Clip loadClipFile(const std::string& stem) {
    std::error_code error;
    if (std::filesystem::exists(stem + ".ogg", error) || !std::filesystem::exists(stem + ".wav", error))
        return loadOggVorbis(stem + ".ogg");  // logs its own failure, a missing file too
    return loadWav(stem + ".wav");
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
        Clip loaded = loadClipFile(folder_ + "/" + std::string(key));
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
