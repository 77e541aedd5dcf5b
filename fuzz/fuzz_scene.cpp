// Fuzzes the scene and template loader: the text of a scene file, built with every component type
// the game registers and the game's own templates.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/game_setup.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/io/io.h"
#include "platform/scene/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::Engine* engine = [] {
        platform::setLogToStandardError(false);
        registerGameComponents();
        return new platform::Engine();
    }();
    static const platform::TemplateReader templates = platform::templatesInFolder(MALLDAY_ASSETS_DIR "/templates");
    platform::Scene scene("Fuzz", engine->scenes());
    platform::buildSceneFromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", scene,
                                 templates);
    return 0;
}
