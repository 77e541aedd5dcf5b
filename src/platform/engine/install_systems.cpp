// The systems of a run, in the frame's order.
#include "platform/engine/install_systems.h"

#include "platform/ads/ads.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/devtools/devtools.h"
#include "platform/input/input.h"
#include "platform/io/io.h"
#include "platform/nav/nav.h"
#include "platform/net/net.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace platform {

InstalledSystems installSystems(Engine& engine, const SystemOptions& options) {
    const Facilities want = options.facilities;
    InstalledSystems out;
    // The window first: its events reach input in the same frame.
    if (want.has(Facility::Drawing))
        out.render = engine.addSystem(RenderSystem::create(options.drawing, options.window));
    // Input next: every later system and component of a frame sees the frame's presses.
    if (want.has(Facility::Input)) out.input = installInput(engine);
    if (want.has(Facility::Widgets)) out.ui = &installUi(engine);
    // After input and the widgets: it reads the one and presses the other.
    if (want.has(Facility::ButtonKeys)) out.buttonKeys = &installButtonKeys(engine);
    // The world steps before the agents that walk on it and the poses that follow the bodies.
    if (want.has(Facility::Physics)) out.physics = &installPhysics(engine);
    if (want.has(Facility::Navigation)) out.navigation = installNavigation(engine, options.navmeshCache);
    if (want.has(Facility::Animation)) out.animation = installAnimation(engine);
    if (want.has(Facility::Sound)) {
        const std::string clips = options.assetsFolder + "/audio";
        if (options.realSound)
            out.audio = engine.addSystem(std::make_unique<AudioSystem>(
                AudioSystem::DeviceOpener([] { return openAudioDevice({.headless = false}); }), clips));
        else out.audio = engine.addSystem(std::make_unique<AudioSystem>(openAudioDevice({.headless = true}), clips));
    }
    // Web requests complete and test ads move on at the start of each frame.
    if (want.has(Facility::Net)) installNet(engine);
    if (want.has(Facility::Ads)) installAds(engine);
    if (want.has(Facility::Scenes)) installSceneBuilder(engine.scenes(), options.assetsFolder);
    // Last, so it draws over everything and takes the mouse and keys before the rest hear them.
    if (want.has(Facility::Inspector)) out.inspector = installInspector(engine);
    return out;
}

}  // namespace platform
