// Application services and platform names.
#include "platform/system/application.h"

#include <cstdlib>

namespace platform {

// Turns platform names into enum values and back, picks the build's platform at compile time,
// holds the one Application object and works out the default data folder from the environment. The
// names returned here are all accepted by parsePlatform.
std::string_view platformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Linux: return "linux";
        case RuntimePlatform::Android: return "android";
        case RuntimePlatform::IPhone: return "ios";
        case RuntimePlatform::WebGL: return "web";
    }
    return "linux";
}

RuntimePlatform builtPlatform() {
#ifdef __EMSCRIPTEN__
    return RuntimePlatform::WebGL;
#else
    return RuntimePlatform::Linux;
#endif
}

// Matching is exact and case-sensitive; on false, out keeps its earlier value.
bool parsePlatform(std::string_view name, RuntimePlatform& out) {
    if (name == "linux") out = RuntimePlatform::Linux;
    else if (name == "android") out = RuntimePlatform::Android;
    else if (name == "ios" || name == "iphone") out = RuntimePlatform::IPhone;
    else if (name == "web" || name == "webgl") out = RuntimePlatform::WebGL;
    else return false;
    return true;
}

Application& application() {
    static Application app;
    return app;
}

std::filesystem::path defaultDataFolder() {
    // A variable set to an empty string counts as unset, otherwise the folder would become a
    // relative path.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "mallday";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "mallday";
    return std::filesystem::current_path() / "mallday-data";
}

}  // namespace platform
