// Which keys of the program's window are the window's, which the program's,
// and which make no character (and so are refused with a beep outside a
// pause), one key-down at a time: in full screen, and out of it, where the
// window's own keys are keys like any other.
#include "program_keys.h"

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

struct key_case {
    const char* name;
    SDL_Keycode key;
    Uint16 modifiers;
    program_key expected;
    bool full_screen = true;
};

class program_keys : public ::testing::TestWithParam<key_case> {};

TEST_P(program_keys, classifies_the_key) {
    const key_case& c = GetParam();
    EXPECT_EQ(classify_program_key(c.key, c.modifiers, c.full_screen), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(table, program_keys, ::testing::Values(
    // The window's own keys.
    key_case{"escape", SDLK_ESCAPE, KMOD_NONE, program_key::window},
    key_case{"alt_enter", SDLK_RETURN, KMOD_LALT, program_key::window},
    key_case{"alt_keypad_enter", SDLK_KP_ENTER, KMOD_RALT, program_key::window},
    // Editing keys of the line.
    key_case{"enter", SDLK_RETURN, KMOD_NONE, program_key::enter},
    key_case{"keypad_enter_num_lock", SDLK_KP_ENTER, KMOD_NUM, program_key::enter},
    key_case{"backspace", SDLK_BACKSPACE, KMOD_NONE, program_key::backspace},
    key_case{"tab", SDLK_TAB, KMOD_NONE, program_key::tab},
    // Characters come as text input.
    key_case{"letter", SDLK_a, KMOD_NONE, program_key::text},
    key_case{"shifted_letter", SDLK_a, KMOD_LSHIFT, program_key::text},
    key_case{"alt_letter", SDLK_a, KMOD_LALT, program_key::text},
    key_case{"space", SDLK_SPACE, KMOD_NONE, program_key::text},
    key_case{"digit_caps_lock", SDLK_5, KMOD_CAPS, program_key::text},
    key_case{"latin1_key", SDL_Keycode(0xE9), KMOD_NONE, program_key::text},
    key_case{"keypad_digit_num_lock", SDLK_KP_4, KMOD_NUM, program_key::text},
    key_case{"keypad_period_num_lock", SDLK_KP_PERIOD, KMOD_NUM, program_key::text},
    key_case{"keypad_plus", SDLK_KP_PLUS, KMOD_NONE, program_key::text},
    // Keys that make no character.
    key_case{"left", SDLK_LEFT, KMOD_NONE, program_key::no_character},
    key_case{"up_num_lock", SDLK_UP, KMOD_NUM, program_key::no_character},
    key_case{"f1", SDLK_F1, KMOD_NONE, program_key::no_character},
    key_case{"f12", SDLK_F12, KMOD_NONE, program_key::no_character},
    key_case{"insert", SDLK_INSERT, KMOD_NONE, program_key::no_character},
    key_case{"delete", SDLK_DELETE, KMOD_NONE, program_key::no_character},
    key_case{"home", SDLK_HOME, KMOD_NONE, program_key::no_character},
    key_case{"end", SDLK_END, KMOD_NONE, program_key::no_character},
    key_case{"page_up", SDLK_PAGEUP, KMOD_NONE, program_key::no_character},
    key_case{"page_down", SDLK_PAGEDOWN, KMOD_NONE, program_key::no_character},
    key_case{"print_screen", SDLK_PRINTSCREEN, KMOD_NONE, program_key::no_character},
    key_case{"pause", SDLK_PAUSE, KMOD_NONE, program_key::no_character},
    key_case{"menu", SDLK_APPLICATION, KMOD_NONE, program_key::no_character},
    key_case{"ctrl_letter", SDLK_c, KMOD_LCTRL, program_key::no_character},
    key_case{"keypad_digit_no_num_lock", SDLK_KP_4, KMOD_NONE, program_key::no_character},
    key_case{"keypad_period_no_num_lock", SDLK_KP_PERIOD, KMOD_NONE, program_key::no_character},
    // Modifiers and locks alone, and keys SDL does not know.
    key_case{"left_shift", SDLK_LSHIFT, KMOD_LSHIFT, program_key::ignored},
    key_case{"right_ctrl", SDLK_RCTRL, KMOD_RCTRL, program_key::ignored},
    key_case{"left_alt", SDLK_LALT, KMOD_NONE, program_key::ignored},
    key_case{"alt_gr", SDLK_MODE, KMOD_NONE, program_key::ignored},
    key_case{"super", SDLK_LGUI, KMOD_NONE, program_key::ignored},
    key_case{"caps_lock", SDLK_CAPSLOCK, KMOD_NONE, program_key::ignored},
    key_case{"num_lock", SDLK_NUMLOCKCLEAR, KMOD_NUM, program_key::ignored},
    key_case{"scroll_lock", SDLK_SCROLLLOCK, KMOD_NONE, program_key::ignored},
    key_case{"unknown", SDLK_UNKNOWN, KMOD_NONE, program_key::ignored},
    // Out of full screen the window's own keys are keys like any other.
    key_case{"maximised_escape", SDLK_ESCAPE, KMOD_NONE, program_key::no_character, false},
    key_case{"maximised_alt_enter", SDLK_RETURN, KMOD_LALT, program_key::enter, false},
    key_case{"maximised_alt_keypad_enter", SDLK_KP_ENTER, KMOD_RALT, program_key::enter, false},
    key_case{"maximised_enter", SDLK_RETURN, KMOD_NONE, program_key::enter, false},
    key_case{"maximised_letter", SDLK_a, KMOD_NONE, program_key::text, false},
    key_case{"maximised_left", SDLK_LEFT, KMOD_NONE, program_key::no_character, false},
    key_case{"maximised_left_alt", SDLK_LALT, KMOD_NONE, program_key::ignored, false},
    key_case{"maximised_left_shift", SDLK_LSHIFT, KMOD_LSHIFT, program_key::ignored, false}),
    [](const ::testing::TestParamInfo<key_case>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace platform::sdl
