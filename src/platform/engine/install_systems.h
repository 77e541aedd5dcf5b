// The facilities' systems an engine runs, added in the one order the game, the tests and the
// benchmarks share. The order is the frame's: each system's hooks run before those added after it.
#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace platform {

class AnimationSystem;
class AudioSystem;
class ButtonKeys;
class Inspector;
class InputSystem;
class NavigationSystem;
class PhysicsSystem;
class UiSystem;

// One bit a facility, in the order installSystems adds them.
enum class Facility : unsigned {
    Drawing = 1u << 0,     // the window or the off-screen surface, and the pictures
    Input = 1u << 1,       // keys, pointer, pads and the named buttons and axes
    Widgets = 1u << 2,     // canvases, buttons, the pointer's route to them
    ButtonKeys = 1u << 3,  // keys that press the top-most dialog's marked buttons
    Physics = 1u << 4,     // the world, bodies, vehicles, triggers
    Navigation = 1u << 5,  // navmesh, agents, the crowd
    Animation = 1u << 6,   // poses and the IK pass
    Sound = 1u << 7,       // the audio device and the clips
    Net = 1u << 8,         // web requests completing
    Ads = 1u << 9,         // test ads and analytics moving on
    Scenes = 1u << 10,     // scenes built from the assets folder's scene files
    Inspector = 1u << 11,  // the developer inspector (F1), where there is a window to draw it in
};

class Facilities {
public:
    constexpr Facilities(Facility one) : bits_(unsigned(one)) {}
    static constexpr Facilities none() { return Facilities(0u); }
    static constexpr Facilities all() { return Facilities((unsigned(Facility::Inspector) << 1) - 1); }
    constexpr bool has(Facility one) const { return (bits_ & unsigned(one)) != 0; }
    constexpr Facilities without(Facility one) const { return Facilities(bits_ & ~unsigned(one)); }
    friend constexpr Facilities operator|(Facilities a, Facilities b) { return Facilities(a.bits_ | b.bits_); }

private:
    explicit constexpr Facilities(unsigned bits) : bits_(bits) {}
    unsigned bits_;
};
constexpr Facilities operator|(Facility a, Facility b) { return Facilities(a) | b; }

struct SystemOptions {
    Facilities facilities = Facilities::all();
    // Headless draws nothing but still takes screenshots, on a surface made when one is asked for.
    RenderSystem::Mode drawing = RenderSystem::Mode::Headless;
    WindowOptions window{};
    // The real audio device, opened once the first picture is up; otherwise the null device, which
    // still keeps the play log.
    bool realSound = false;
    // Scene files under scenes/, sound clips under audio/.
    std::string assetsFolder = MALLDAY_ASSETS_DIR;
    // Where built navmeshes are kept; empty builds them and keeps none.
    std::string navmeshCache{};
};

// What installSystems added; null for a facility left out (or, for the inspector, one with no
// window to draw in).
struct InstalledSystems {
    RenderSystem* render = nullptr;
    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    ButtonKeys* buttonKeys = nullptr;
    PhysicsSystem* physics = nullptr;
    NavigationSystem* navigation = nullptr;
    AnimationSystem* animation = nullptr;
    AudioSystem* audio = nullptr;
    Inspector* inspector = nullptr;
};

// Adds the chosen facilities' systems to an engine that has none yet.
InstalledSystems installSystems(Engine& engine, const SystemOptions& options = {});

}  // namespace platform
