// What a key pressed in the program's window means, from its SDL keysym
// alone. Characters arrive separately as text input; a key-down only
// decides about the keys that make none.
#pragma once
#include <SDL2/SDL_keyboard.h>

namespace platform::sdl {

enum class program_key {
    window,  // Esc, Alt+Enter in full screen: leave it; never the program's
    enter,
    backspace,
    tab,
    text,          // makes a character: handled by its text input event
    no_character,  // an arrow, a function key, Delete, Ctrl+letter, ...: refused outside a pause
    ignored,       // a modifier or lock key pressed alone, or a key SDL does not know
};

// Out of full screen Esc and Alt+Enter are keys like any other: Esc makes
// no character, Alt+Enter is Enter.
program_key classify_program_key(SDL_Keycode key, Uint16 modifiers, bool full_screen);

}  // namespace platform::sdl
