// Wiring the game to the engine for one run.
#include "app/game_setup.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/ads/ads.h"
#include "platform/base/log.h"
#include "platform/engine/app_pause.h"
#include "platform/engine/install_systems.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/store/store.h"
#include "platform/system/app_config.h"
#include "platform/system/application.h"
#include "platform/system/java_bridge.h"
#include "platform/system/url_opener.h"
#include "platform/ui/ui.h"
#include "player/gamepad_controls.h"
#include "player/play_keys.h"
#include "state/player_options.h"

namespace fs = std::filesystem;

std::string assetsFolder() {
    if (const char* env = std::getenv("MALLDAY_ASSETS"); env && *env) return env;
    return MALLDAY_ASSETS_DIR;
}

bool prepareProcess(const LaunchOptions& options) {
    platform::Application& app = platform::application();
    fs::path data = options.dataDir.empty() ? platform::defaultDataFolder() : fs::path(options.dataDir);
    std::error_code error;
    fs::create_directories(data, error);
    if (error || !fs::is_directory(data)) {
        std::cerr << "cannot use the data folder " << data << ": " << error.message() << "\n";
        return false;
    }
    app.setDataFolder(data);
    platform::openLogFile((data / "mallday.log").string());
    // In automation mode standard output carries replies only; the log stays on standard error.

    platform::AppConfig& config = platform::appConfig();
    config.mergeFile((fs::path(assetsFolder()) / "config" / "app.json").string());
    if (!options.configFile.empty()) config.mergeFile(options.configFile);
    app.setPackageIdentifier(config.get("packageIdentifier", "com.pex.mallday"));

    // What the build runs on unless told otherwise (--platform, the "platform" setting).
    const std::string built(platform::platformName(platform::builtPlatform()));
    std::string platformName = options.platform.empty() ? config.get("platform", built) : options.platform;
    platform::RuntimePlatform runtime = platform::RuntimePlatform::Linux;
    if (!platform::parsePlatform(platformName, runtime))
        platform::logError("unknown platform '" + platformName + "'; running as linux");
    app.setPlatform(runtime);

    // Store pages and links open in the desktop's browser only when a person plays in a window;
    // tests, headless runs and the driver keep the addresses in the record.
    platform::UrlOpener& urls = platform::urlOpener();
    urls.setOpenerProgram(config.get("urlOpener", "xdg-open"));
    urls.setLaunching(!options.headless && !options.automation);

    platform::settings().open((data / "settings.db").string());

    // Analytics: always a JSON line per event in the data folder; and, when a collector is
    // configured, the OpenTelemetry uploader with its backlog beside the settings.
    platform::AnalyticsService& analytics = platform::analyticsService();
    analytics.clearSinks();
    analytics.addSink(std::make_shared<platform::JsonLinesSink>((data / "analytics.jsonl").string()));
    if (std::string collector = config.get("analyticsCollector"); !collector.empty()) {
        platform::OtlpUploader::Options upload;
        upload.collector = collector;
        upload.serviceName = app.packageIdentifier();
        upload.backlogPath = (data / "analytics-backlog.db").string();
        analytics.addSink(std::make_shared<platform::OtlpUploader>(upload));
    }
    // The native alert is a system dialog only where a person plays in a window.
    platform::java::setDialogsShown(!options.headless && !options.automation);
    platform::logInfo("data folder " + data.string() + ", platform " +
                      std::string(platform::platformName(app.platform())) + ", package " + app.packageIdentifier());
    return true;
}

namespace {
constexpr int kVehicleBarrierLayer = 8;  // the scene files' "layer": 8
constexpr int kVehiclesLayer = 9;        // and "layer": 9 (the mall buggy)
}  // namespace

void setUpEngine(platform::Engine& engine, const LaunchOptions& options) {
    registerGameComponents();
    // Without a data folder (tests that set none) the navmesh is built but never cached, so no
    // cache lands in whatever folder the process happens to run in.
    const fs::path& data = platform::application().dataFolder();
    platform::SystemOptions systems;
    // Headless runs draw nothing and play into the null device; the browser build has no
    // inspector, and headless runs draw none.
    systems.drawing = options.headless ? platform::RenderSystem::Mode::Headless : platform::RenderSystem::Mode::Window;
    systems.realSound = !options.headless;
    if (options.headless) systems.facilities = systems.facilities.without(platform::Facility::Inspector);
    systems.assetsFolder = assetsFolder();
    systems.navmeshCache = data.empty() ? std::string() : (data / "navmesh").string();
    platform::InstalledSystems installed = platform::installSystems(engine, systems);

    // Leaving the window is the application's pause: sound holds and the game hears it. (A
    // browser page says it instead, when its tab is hidden.)
    installed.render->onWindowAway = [](bool away) { platform::setAppPaused(away); };
    // Shift runs the walking character (the on-screen Run button holds the "Run" axis instead).
    platform::input().defineButton("Run", {platform::Key::LeftShift, platform::Key::RightShift});
    // Enter and Esc press the top-most dialog's buttons marked "confirm" and "back" (phones: the
    // back button arrives as Esc), so every screen works without a mouse.
    platform::ButtonKeys& keys = *installed.buttonKeys;
    keys.bind(platform::Key::Return, "confirm");
    keys.bind(platform::Key::Escape, "back");
    // Letters for the rest, each found only on the screen on top: P pauses play, O shows the
    // objective; in the menus S opens the settings (where S and M switch sound and music), M more
    // games, R rate us, V the video that opens one more level.
    keys.bind(platform::Key::P, "pause");
    keys.bind(platform::Key::O, "objectives");
    // The menus' letters stay where they are when the player moves a key of play onto them.
    keys.bindAsPressed(platform::Key::S, "settings");
    keys.bindAsPressed(platform::Key::S, "sound");
    keys.bindAsPressed(platform::Key::M, "more");
    keys.bindAsPressed(platform::Key::M, "music");
    keys.bindAsPressed(platform::Key::R, "rate");
    keys.bindAsPressed(platform::Key::V, "video");
    // A pad's buttons and the focus that the arrows, Tab and the pad move between widgets.
    bindGamepad(*installed.input, keys);
    bindFocusKeys(keys);
    // The player's own keys, as stored.
    PlayKeys::apply();
    // The mall's walkway bollards stop vehicles only: their layer meets the vehicles' and no other.
    platform::setLayerName(kVehicleBarrierLayer, "VehicleBarrier");
    platform::setLayerName(kVehiclesLayer, "Vehicles");
    for (int layer = 0; layer < platform::kLayerCount; ++layer)
        platform::setLayerCollision(kVehicleBarrierLayer, layer, layer == kVehiclesLayer);
    // Without a player (headless, tests, the driver) nobody closes a test ad: each ends at once,
    // as completed (the driver's adOutcome may say otherwise).
    if (options.headless || options.automation)
        platform::testAds().setScriptedOutcome(platform::TestAds::Outcome::Completed);
    // The test ads pace their interstitials as a mediation service would, by the build's settings.
    platform::testAds().setPacing(platform::PacingRules::fromConfig(platform::appConfig()));
    // The player's volumes, text size and camera options, as stored.
    PlayerOptions::apply();
}
