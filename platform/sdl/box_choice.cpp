/*
 * Turns keys and mouse events into a marked button index and, when a button is pressed, its
 * answer. layout_ is held by reference, so the layout must outlive the choice. A mouse answer
 * needs mouse_down and mouse_up over the same button.
 */
#include "box_choice.h"

namespace platform::sdl {

box_choice::box_choice(const box_layout& layout) : layout_(layout), marked_(layout.preselected) {}

std::optional<box_answer> box_choice::key(SDL_Keycode key, Uint16 modifiers) {
    const int count = int(layout_.buttons.size());
    switch (key) {
    case SDLK_TAB:
        // Adding count keeps the index non-negative: with two buttons and 0 marked, Shift+Tab
        // gives (0 + 2 - 1) % 2 = 1.
        marked_ = (modifiers & KMOD_SHIFT) ? (marked_ + count - 1) % count : (marked_ + 1) % count;
        return std::nullopt;
    case SDLK_RIGHT:
    case SDLK_DOWN:
        marked_ = (marked_ + 1) % count;
        return std::nullopt;
    case SDLK_LEFT:
    case SDLK_UP:
        marked_ = (marked_ + count - 1) % count;
        return std::nullopt;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
        return layout_.buttons[std::size_t(marked_)].answer;
    case SDLK_ESCAPE:
        return closed();
    default:
        return std::nullopt;
    }
}

void box_choice::mouse_down(int x, int y) {
    pressed_ = button_at(x, y);
    // A press outside every button leaves the mark where it was.
    if (pressed_ >= 0) marked_ = pressed_;
}

std::optional<box_answer> box_choice::mouse_up(int x, int y) {
    const int pressed = pressed_;
    // Cleared on every release, so a release without an earlier press gives nothing.
    pressed_ = -1;
    if (pressed >= 0 && button_at(x, y) == pressed) return layout_.buttons[std::size_t(pressed)].answer;
    return std::nullopt;
}

box_answer box_choice::closed() const {
    // No wins whenever any button answers No; otherwise the answer is OK.
    for (const auto& button : layout_.buttons)
        if (button.answer == box_answer::no) return box_answer::no;
    return box_answer::ok;
}

int box_choice::button_at(int x, int y) const {
    // The first button whose area contains the point; -1 when none does.
    for (std::size_t i = 0; i < layout_.buttons.size(); ++i)
        if (layout_.buttons[i].area.contains(x, y)) return int(i);
    return -1;
}

}  // namespace platform::sdl
