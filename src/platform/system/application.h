// Application services: package identifier, running platform, data folder, quit (addresses are
// opened by url_opener.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class RuntimePlatform { Linux, Android, IPhone, WebGL };

std::string_view platformName(RuntimePlatform platform);
// What this build runs on unless told otherwise: web in the browser build, else linux.
RuntimePlatform builtPlatform();
// Reads "linux", "android", "ios"/"iphone", "web"/"webgl"; false for anything else.
bool parsePlatform(std::string_view name, RuntimePlatform& out);

class Application {
public:
    const std::string& packageIdentifier() const { return packageIdentifier_; }
    void setPackageIdentifier(std::string id) { packageIdentifier_ = std::move(id); }
    RuntimePlatform platform() const { return platform_; }
    void setPlatform(RuntimePlatform platform) { platform_ = platform; }

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    void setDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }

    // Asks the loop to stop after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void clearQuit() { quitRequested_ = false; }

private:
    std::string packageIdentifier_ = "com.pex.mallday";
    RuntimePlatform platform_ = RuntimePlatform::Linux;
    std::filesystem::path dataFolder_;
    bool quitRequested_ = false;
};

// The process's application services.
Application& application();

// The default data folder: $XDG_DATA_HOME/mallday, else ~/.local/share/mallday.
std::filesystem::path defaultDataFolder();

}  // namespace platform
