/*
 * Turns a box request into pixel geometry: the text is split at line feeds, one or two buttons are
 * chosen, and the icon, text block and centred button row are placed so that the box is wide
 * enough for the longest line, the button row and a fixed minimum.
 */
#include "box_layout.h"

#include <algorithm>

#include "window_font.h"

namespace platform::sdl {

namespace {

// Empty text gives one empty line, and a trailing line feed gives a trailing empty line, so the
// result always holds at least one line.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

}  // namespace

box_layout lay_out_box(const box_request& request) {
    box_layout layout;
    layout.lines = split_lines(request.text);

    if (request.buttons == box_buttons::yes_no) {
        layout.buttons = {{box_answer::yes, "Yes", {}}, {box_answer::no, "No", {}}};
    } else {
        layout.buttons = {{box_answer::ok, "OK", {}}};
    }
    // An answer that matches none of the buttons leaves preselected at 0, the first button.
    for (std::size_t i = 0; i < layout.buttons.size(); ++i)
        if (layout.buttons[i].answer == request.preselected) layout.preselected = int(i);

    std::size_t longest = 0;
    for (const auto& line : layout.lines) longest = std::max(longest, line.size());
    const int text_width = int(longest) * glyph_width;
    const int text_height = int(layout.lines.size()) * glyph_height;

    layout.icon = {box_margin, box_margin, box_icon_size, box_icon_size};
    layout.text_x = box_margin + box_icon_size + box_margin;
    // A short text sits level with the icon's middle; a longer one starts at its top.
    layout.text_y = box_margin + std::max(0, (box_icon_size - text_height) / 2);

    const int content_bottom = std::max(layout.icon.y + layout.icon.h, layout.text_y + text_height);
    const int count = int(layout.buttons.size());
    const int row_width = count * box_button_width + (count - 1) * box_button_gap;

    // A yes/no row needs 2*80+8 = 168 plus 24 of margin, 192, so a short yes/no box takes the
    // minimum 240 and its row then starts at x = (240-168)/2 = 36.
    layout.width = std::max({layout.text_x + text_width + box_margin, row_width + 2 * box_margin, box_min_width});
    const int row_y = content_bottom + 2 * box_margin;
    layout.height = row_y + box_button_height + box_margin;

    int x = (layout.width - row_width) / 2;
    for (auto& button : layout.buttons) {
        button.area = {x, row_y, box_button_width, box_button_height};
        x += box_button_width + box_button_gap;
    }
    return layout;
}

}  // namespace platform::sdl
