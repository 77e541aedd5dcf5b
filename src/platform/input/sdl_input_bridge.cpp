// SDL events to our keys and pointer: the left mouse button or the first finger is the pointer;
// the right and middle buttons are held like keys; game controllers' buttons are keys too.
#include "platform/input/sdl_input_bridge.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/input/input.h"

namespace platform {

namespace {

// Translates SDL events into calls on an InputSystem. Events enter through feedSdlEvent, which
// maps SDL's codes to Key and PadAxis values and passes them to the feed methods, where they wait
// for the next frame. Controllers need startGamepads first; device events then open and close
// them, and stopGamepads closes those still open. The list of open pads and the finger that acts
// as the pointer are kept at file level, so they are shared by every InputSystem fed from here.
Key keyFromSdl(SDL_Keycode code) {
    // Letters, digits and function keys run in the same unbroken order in SDL and in Key, so an
    // offset is enough: SDLK_c is SDLK_a + 2, and Key::A + 2 is Key::C. Reordering these runs in
    // Key would break the mapping.
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // the phone's back button
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_BACKQUOTE: return Key::Backquote;
        // Key::Unknown is dropped by feedKey, so keys without an entry have no effect.
        default: return Key::Unknown;
    }
}

// Means something only while fingerDown is true: the id of the finger that currently acts as the
// pointer.
SDL_FingerID pointerFinger = 0;
bool fingerDown = false;

Key keyFromPadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B: return Key::PadB;
        case SDL_CONTROLLER_BUTTON_X: return Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y: return Key::PadY;
        case SDL_CONTROLLER_BUTTON_BACK: return Key::PadBack;
        case SDL_CONTROLLER_BUTTON_GUIDE: return Key::PadGuide;
        case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return Key::PadLeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return Key::PadRightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadRight;
        default: return Key::Unknown;
    }
}

// On false, out is left unwritten, so the result has to be checked before out is read.
bool padAxisFromSdl(Uint8 axis, PadAxis& out) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: out = PadAxis::LeftX; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: out = PadAxis::LeftY; return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: out = PadAxis::RightX; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: out = PadAxis::RightY; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = PadAxis::LeftTrigger; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = PadAxis::RightTrigger; return true;
        default: return false;
    }
}

// Owns the opened controllers: each handle is in the list once, and leaves it when it is closed.
std::vector<SDL_GameController*>& openPads() {
    static std::vector<SDL_GameController*> pads;
    return pads;
}

void rumbleOpenPads() {
    // A short low and high buzz: a bump felt, not a shake that hides the next one.
    for (SDL_GameController* pad : openPads()) SDL_GameControllerRumble(pad, 0x7000, 0xB000, 220);
}

// The index is a place in SDL's current device list and serves only to open the pad. Afterwards
// the pad is known by its instance id, which closePad looks for.
void openPad(InputSystem& input, int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        logError(std::string("input: a game controller arrived and could not be opened: ") + SDL_GetError());
        return;
    }
    for (SDL_GameController* open : openPads())
        if (open == pad) return;  // SDL hands back the same pad when asked twice
    openPads().push_back(pad);
    const char* name = SDL_GameControllerName(pad);
    // SDL may have no name for a pad, and building a string from a null pointer is undefined.
    logInfo(std::string("input: game controller '") + (name ? name : "unnamed") + "' connected" +
            (SDL_GameControllerHasRumble(pad) ? ", with rumble" : ""));
    input.setPadsConnected(int(openPads().size()));
    // The hook walks the list at the moment of the buzz, so setting it again for a further pad
    // changes nothing, and pads that left are not touched.
    input.setPadRumble(rumbleOpenPads);
}

void closePad(InputSystem& input, SDL_JoystickID instance) {
    auto& pads = openPads();
    for (auto it = pads.begin(); it != pads.end(); ++it) {
        // A pad that was never opened here matches nothing, and the call ends without any change.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != instance) continue;
        SDL_GameControllerClose(*it);
        pads.erase(it);
        logInfo("input: a game controller left");
        // What it held is let go: a pad pulled out mid-turn must not steer on.
        for (int k = int(Key::PadA); k < kKeyCount; ++k) input.feedKey(Key(k), false);
        // Zeroing the triggers also clears the input system's own held flags for them, so the next
        // pull past half way counts as a press again.
        for (int a = 0; a < kPadAxisCount; ++a) input.feedPadAxis(PadAxis(a), 0.0f);
        input.setPadsConnected(int(pads.size()));
        // Erasing has made the iterator invalid, so the loop must not go on.
        return;
    }
}

}  // namespace

bool startGamepads() {
    // SDL counts subsystem starts, so an early return keeps repeated calls from needing more than
    // one stop.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    // A failure is logged as information and reported by the result; keyboard and pointer events
    // do not depend on it.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logInfo(std::string("input: no game controllers here (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

void stopGamepads() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // The handles belong to the controller subsystem, so they are closed before it is shut down.
    for (SDL_GameController* pad : openPads()) SDL_GameControllerClose(pad);
    openPads().clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// True means the event is of a kind dealt with here, even if it was deliberately ignored, such as
// a key repeat. False leaves it to the caller.
bool feedSdlEvent(InputSystem& input, const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats must stop here: feedKey notes the physical press before it drops duplicates,
            // so a held key would show up as newly pressed again and again.
            if (e.key.repeat) return true;
            input.feedKey(keyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // The other buttons are held like keys (a camera turned while the right button is held).
            if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
                input.feedKey(e.button.button == SDL_BUTTON_RIGHT ? Key::MouseRight : Key::MouseMiddle,
                              e.type == SDL_MOUSEBUTTONDOWN);
                return true;
            }
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            input.feedPointer({float(e.button.x), float(e.button.y)}, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            input.feedPointerMove({float(e.motion.x), float(e.motion.y)});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            glm::vec2 size(input.windowSize());
            // SDL gives finger positions as fractions of the window, while the pointer works in
            // pixels: 0.5 across a width of 1280 is 640.
            glm::vec2 at(e.tfinger.x * size.x, e.tfinger.y * size.y);
            // The first finger down owns the pointer until it lifts. Another finger meanwhile
            // matches neither branch, and has to come down anew after that to take over.
            if (e.type == SDL_FINGERDOWN && !fingerDown) {
                fingerDown = true;
                pointerFinger = e.tfinger.fingerId;
                input.feedPointer(at, true);
            } else if (fingerDown && e.tfinger.fingerId == pointerFinger) {
                if (e.type == SDL_FINGERUP) {
                    fingerDown = false;
                    input.feedPointer(at, false);
                } else {
                    input.feedPointerMove(at);
                }
            }
            return true;
        }
        // The field holds a device index when a pad is added but an instance id when one is
        // removed, which is why the two calls take different types.
        case SDL_CONTROLLERDEVICEADDED: openPad(input, e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: closePad(input, e.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            input.feedKey(keyFromPadButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            PadAxis axis;
            // Scales SDL's 16-bit range to about -1..1; the lowest value, -32768, lands slightly
            // below -1 and is clamped by feedPadAxis.
            if (padAxisFromSdl(e.caxis.axis, axis)) input.feedPadAxis(axis, float(e.caxis.value) / 32767.0f);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                input.setWindowSize({e.window.data1, e.window.data2});
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.releaseAll();  // keys let go while away would stay down for ever
                // The finger's up event may not arrive while the window is away. If the flag
                // stayed set, later touches with another id would be ignored.
                fingerDown = false;
                return true;
            }
            return false;
        default: return false;
    }
}

}  // namespace platform
