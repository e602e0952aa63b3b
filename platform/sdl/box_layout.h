// Where everything of a message box goes: the icon, the text lines and the
// buttons, in pixels of the box's client area. Pure geometry, so the box
// can be laid out and tested without a display.
#pragma once
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace platform::sdl {

struct box_rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct box_button {
    box_answer answer;
    std::string label;
    box_rect area;
};

struct box_layout {
    int width = 0, height = 0;
    box_rect icon;
    int text_x = 0, text_y = 0;  // top-left of the first line's first cell
    std::vector<std::string> lines;
    std::vector<box_button> buttons;  // in tab order, left to right
    int preselected = 0;              // index into buttons
};

inline constexpr int box_margin = 12;
inline constexpr int box_icon_size = 32;
inline constexpr int box_button_width = 80;
inline constexpr int box_button_height = 24;
inline constexpr int box_button_gap = 8;
inline constexpr int box_min_width = 240;

box_layout lay_out_box(const box_request& request);

}  // namespace platform::sdl
