// The keyboard and mouse logic of a message box: which button is marked
// and which answer a key or a click gives.
#pragma once
#include <SDL2/SDL_keyboard.h>

#include <optional>

#include "box_layout.h"

namespace platform::sdl {

class box_choice {
public:
    explicit box_choice(const box_layout& layout);

    int marked() const { return marked_; }

    // Tab, Right and Down move the mark on, Shift+Tab, Left and Up back
    // (wrapping); Enter and Space press the marked button; Esc answers No
    // where there is a No, else OK. Other keys do nothing.
    std::optional<box_answer> key(SDL_Keycode key, Uint16 modifiers);

    // A left-button press on a button marks it; releasing it over the same
    // button presses it.
    void mouse_down(int x, int y);
    std::optional<box_answer> mouse_up(int x, int y);

    // The window manager's close button: the same as Esc.
    box_answer closed() const;

private:
    int button_at(int x, int y) const;

    const box_layout& layout_;
    int marked_;
    int pressed_ = -1;
};

}  // namespace platform::sdl
