// Clips by name: "menu_music" is <folder>/menu_music.ogg (or .wav when there is no .ogg), loaded
// on first use and kept.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/audio/clip.h"

namespace platform {

class ClipLibrary {
public:
    // `folder` is usually MALLDAY_ASSETS_DIR "/audio".
    explicit ClipLibrary(std::string folder);

    // The named clip, or nullptr when the name is not allowed or the file is missing or bad;
    // each such name is logged once and then stays silent. Names come from scene files, so only
    // letters, digits, '_' and '-' are taken, with '/' between non-empty parts (sub-folders);
    // a trailing ".ogg" or ".wav" is allowed. Nothing can reach outside the folder.
    ClipPtr get(std::string_view name);

    // Puts a clip made in code under a name (tests, generated sounds); replaces any loaded one.
    void add(std::string name, Clip clip);

    static bool isValidName(std::string_view name);
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::map<std::string, ClipPtr, std::less<>> clips_;  // nullptr: tried and failed
};

}  // namespace platform
