// SDL events to our keys and pointer: the left mouse button or the first finger is the pointer;
// the right and middle buttons are held like keys.
#include "platform/input/sdl_input_bridge.h"

#include <SDL.h>

#include "platform/input/input.h"

namespace platform {

namespace {

Key keyFromSdl(SDL_Keycode code) {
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
        default: return Key::Unknown;
    }
}

SDL_FingerID pointerFinger = 0;
bool fingerDown = false;

}  // namespace

bool feedSdlEvent(InputSystem& input, const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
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
            glm::vec2 at(e.tfinger.x * size.x, e.tfinger.y * size.y);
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
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                input.setWindowSize({e.window.data1, e.window.data2});
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.releaseAll();  // keys let go while away would stay down for ever
                fingerDown = false;
                return true;
            }
            return false;
        default: return false;
    }
}

}  // namespace platform
