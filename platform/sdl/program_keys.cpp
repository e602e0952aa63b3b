#include "program_keys.h"

namespace platform::sdl {

namespace {

bool is_modifier_or_lock(SDL_Keycode key) {
    switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
        return true;
    default:
        return false;
    }
}

// Keypad keys that type a character whatever Num Lock says.
bool is_keypad_operator(SDL_Keycode key) {
    switch (key) {
    case SDLK_KP_DIVIDE:
    case SDLK_KP_MULTIPLY:
    case SDLK_KP_MINUS:
    case SDLK_KP_PLUS:
        return true;
    default:
        return false;
    }
}

// The keypad's digits and decimal point: characters with Num Lock on,
// cursor keys (arrows, Home, Insert, Delete, ...) with it off.
bool is_keypad_number(SDL_Keycode key) { return (key >= SDLK_KP_1 && key <= SDLK_KP_0) || key == SDLK_KP_PERIOD; }

}  // namespace

program_key classify_program_key(SDL_Keycode key, Uint16 modifiers, bool full_screen) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (full_screen && (key == SDLK_ESCAPE || (enter && alt))) return program_key::window;
    if (enter) return program_key::enter;
    if (key == SDLK_BACKSPACE) return program_key::backspace;
    if (key == SDLK_TAB) return program_key::tab;
    if (key == SDLK_UNKNOWN || is_modifier_or_lock(key)) return program_key::ignored;
    // Keys named by a printable character type it, unless Ctrl makes a
    // control code of it (which the window drops). Delete is 0x7F.
    const bool printable = (key & SDLK_SCANCODE_MASK) == 0 && key >= 0x20 && key != SDLK_DELETE;
    if (printable) return ctrl ? program_key::no_character : program_key::text;
    if (is_keypad_operator(key)) return ctrl ? program_key::no_character : program_key::text;
    if (is_keypad_number(key))
        return (modifiers & KMOD_NUM) != 0 && !ctrl ? program_key::text : program_key::no_character;
    return program_key::no_character;
}

}  // namespace platform::sdl
