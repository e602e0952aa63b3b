/*
 * Drives box_choice, the key and mouse state of a message box, over layouts made by lay_out_box.
 * Keys are fed one at a time: each key but the last must leave the box open with an empty answer,
 * and the last must give the expected answer or none. Mouse tests press and release inside button
 * areas taken from the layout, so they follow its geometry rather than fixed coordinates. Closing
 * the box without choosing is checked for both a yes/no box and an OK box.
 */
#include "box_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::sdl {
namespace {

struct key_press {
    SDL_Keycode key;
    // Most keys are pressed without modifiers, so the cases only spell out Shift.
    Uint16 modifiers = KMOD_NONE;
};

struct key_case {
    const char* name;
    box_buttons buttons;
    box_answer preselected;
    std::vector<key_press> keys;
    // std::nullopt means the box is still open after the last key.
    std::optional<box_answer> answer;  // the last key's result
};

class box_choice_keys : public ::testing::TestWithParam<key_case> {};

TEST_P(box_choice_keys, gives_the_expected_answer) {
    const key_case& c = GetParam();
    const box_layout layout = lay_out_box({"t", "x", box_icon::warning, c.buttons, c.preselected});
    box_choice choice(layout);
    // A case with no keys would make keys.back() invalid.
    ASSERT_FALSE(c.keys.empty());
    // Every key before the last leaves the box open.
    for (std::size_t i = 0; i + 1 < c.keys.size(); ++i)
        ASSERT_FALSE(choice.key(c.keys[i].key, c.keys[i].modifiers)) << "key " << i;
    EXPECT_EQ(choice.key(c.keys.back().key, c.keys.back().modifiers), c.answer);
}

const auto yes_no = box_buttons::yes_no;
const auto no = box_answer::no;
const auto yes = box_answer::yes;

// In a yes/no box with No marked, any one step lands on Yes, whether it is Tab, Shift+Tab, Left,
// Right wrapping round, or Up. Two steps come back to No. Escape answers No whatever is marked. An
// OK box answers OK to Enter and to Escape.
INSTANTIATE_TEST_SUITE_P(
    keys, box_choice_keys,
    ::testing::Values(key_case{"enter_takes_the_preselected_no", yes_no, no, {{SDLK_RETURN}}, no},
                      key_case{"keypad_enter_too", yes_no, no, {{SDLK_KP_ENTER}}, no},
                      key_case{"tab_moves_to_yes", yes_no, no, {{SDLK_TAB}, {SDLK_RETURN}}, yes},
                      key_case{"tab_wraps_round", yes_no, no, {{SDLK_TAB}, {SDLK_TAB}, {SDLK_RETURN}}, no},
                      key_case{"shift_tab_goes_back", yes_no, no, {{SDLK_TAB, KMOD_LSHIFT}, {SDLK_RETURN}}, yes},
                      key_case{"left_arrow", yes_no, no, {{SDLK_LEFT}, {SDLK_RETURN}}, yes},
                      key_case{"right_arrow_wraps", yes_no, no, {{SDLK_RIGHT}, {SDLK_RETURN}}, yes},
                      key_case{"up_then_down", yes_no, no, {{SDLK_UP}, {SDLK_DOWN}, {SDLK_RETURN}}, no},
                      key_case{"space_presses", yes_no, no, {{SDLK_LEFT}, {SDLK_SPACE}}, yes},
                      key_case{"escape_is_no_even_on_yes", yes_no, no, {{SDLK_LEFT}, {SDLK_ESCAPE}}, no},
                      key_case{"other_keys_do_nothing", yes_no, no, {{SDLK_a}}, std::nullopt},
                      key_case{
                          "ok_box_enter", box_buttons::ok, box_answer::ok, {{SDLK_TAB}, {SDLK_RETURN}}, box_answer::ok},
                      key_case{"ok_box_escape", box_buttons::ok, box_answer::ok, {{SDLK_ESCAPE}}, box_answer::ok}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(box_choice, a_click_presses_the_button_under_it) {
    const box_layout layout = lay_out_box({"t", "x", box_icon::warning, yes_no, no});
    const box_rect yes_area = layout.buttons[0].area;
    box_choice choice(layout);
    choice.mouse_down(yes_area.x + 1, yes_area.y + 1);
    // A press alone moves the mark to the button under it, here Yes at index 0.
    EXPECT_EQ(choice.marked(), 0);
    // Releasing on the area's last inside pixel, x + w - 1 and y + h - 1, still counts as the same
    // button.
    EXPECT_EQ(choice.mouse_up(yes_area.x + yes_area.w - 1, yes_area.y + yes_area.h - 1), yes);
}

TEST(box_choice, releasing_elsewhere_or_clicking_beside_the_buttons_presses_nothing) {
    const box_layout layout = lay_out_box({"t", "x", box_icon::warning, yes_no, no});
    const box_rect yes_area = layout.buttons[0].area;
    const box_rect no_area = layout.buttons[1].area;
    box_choice choice(layout);
    choice.mouse_down(yes_area.x, yes_area.y);
    // Pressing on Yes but releasing on No answers nothing.
    EXPECT_EQ(choice.mouse_up(no_area.x, no_area.y), std::nullopt);
    choice.mouse_down(0, 0);
    // A press outside every button leaves the mark where the earlier press on Yes put it.
    EXPECT_EQ(choice.marked(), 0);
    EXPECT_EQ(choice.mouse_up(0, 0), std::nullopt);
    choice.mouse_down(yes_area.x + yes_area.w, yes_area.y);  // one past the right edge: the gap
    EXPECT_EQ(choice.mouse_up(yes_area.x + yes_area.w, yes_area.y), std::nullopt);
}

TEST(box_choice, closing_answers_no_or_ok) {
    const box_layout question = lay_out_box({"t", "x", box_icon::warning, yes_no, yes});
    // Closing the box answers No even when Yes is preselected.
    EXPECT_EQ(box_choice(question).closed(), no);
    const box_layout report = lay_out_box({"t", "x", box_icon::error, box_buttons::ok, box_answer::ok});
    // A box with only OK answers OK when closed.
    EXPECT_EQ(box_choice(report).closed(), box_answer::ok);
}

}  // namespace
}  // namespace platform::sdl
