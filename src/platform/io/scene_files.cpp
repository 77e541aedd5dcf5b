// Scene and template files on disk, and the scene builder that loads scenes by name from them.
#include <string>

#include "platform/base/log.h"
#include "platform/io/io.h"
#include "platform/io/json_text.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

// Names come from the command line and the driver: keep control characters out of the log.
std::string printable(std::string_view text) {
    std::string out;
    // The cast comes first so that bytes of 0x80 and up, negative where char is signed, count as
    // large values and pass through instead of turning into '?'.
    for (char c : text.substr(0, 100)) out += (unsigned char)c < 0x20 || c == 0x7f ? '?' : c;
    return text.size() > 100 ? out + "..." : out;
}

}  // namespace

// A valid name can be joined into a path as it stands: with no dot, slash or space allowed,
// "main-hall_2" passes while "../hall" fails at its first character.
bool isValidAssetName(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// The reader owns its copy of the folder, so it may outlive the caller's string. On a failed read
// `label` already holds the path that was tried; on a bad name it is left untouched.
TemplateReader templatesInFolder(std::string folder) {
    return
        [folder = std::move(folder)](std::string_view name, std::string& text, std::string& label, std::string& error) {
            if (!isValidAssetName(name)) {
                error = "bad template name '" + printable(name) + "'";
                return false;
            }
            label = folder + "/" + std::string(name) + ".json";
            std::string problem;
            if (io::readTextFile(label, text, problem)) return true;
            error = "cannot read template '" + std::string(name) + "' from " + label + ": " + problem;
            return false;
        };
}

bool buildSceneFromFile(const std::string& path, Scene& scene, const TemplateReader& templates) {
    std::string text, error;
    if (!io::readTextFile(path, text, error)) {
        logError("cannot load " + path + ": " + error);
        return false;
    }
    return buildSceneFromText(text, path, scene, templates);
}

void installSceneBuilder(Scenes& scenes, std::string assetsFolder) {
    // This has to come before the next statement, which moves `assetsFolder` away.
    TemplateReader templates = templatesInFolder(assetsFolder + "/templates");
    scenes.setBuilder([folder = std::move(assetsFolder), templates](std::string_view name, Scene& scene) {
        // The name is checked before it becomes part of a path, and only the rejected form needs
        // printable().
        if (!isValidAssetName(name)) {
            logError("bad scene name '" + printable(name) + "': letters, digits, '_' and '-' only");
            return false;
        }
        return buildSceneFromFile(folder + "/scenes/" + std::string(name) + ".json", scene, templates);
    });
}

}  // namespace platform
