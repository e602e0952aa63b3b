/*
 * Checks lay_out_box, which turns a request of two strings, an icon, a button set and a
 * preselected answer into text lines, an icon area, a text origin and button areas inside a box of
 * its own computed size. The tests cover button order and labels, the preselected answer as a
 * button index, the split of the text at line feeds, and that every part lies within the box. Cell
 * sizes come from glyph_width and glyph_height in window_font.h.
 */
#include "box_layout.h"

#include <gtest/gtest.h>

#include "window_font.h"

namespace platform::sdl {
namespace {

box_request end_question() {
    return {"vostran05", "Program Terminated with exit code 0\nExit Window?", box_icon::warning, box_buttons::yes_no,
            box_answer::no};
}

TEST(box_layout, yes_no_question_has_yes_then_no_with_no_preselected) {
    const box_layout layout = lay_out_box(end_question());
    ASSERT_EQ(layout.buttons.size(), 2u);
    EXPECT_EQ(layout.buttons[0].label, "Yes");
    EXPECT_EQ(layout.buttons[1].label, "No");
    // No is preselected and sits second, after Yes, so the index is 1.
    EXPECT_EQ(layout.preselected, 1);
    // Yes ends strictly before No begins, which leaves a gap between them.
    EXPECT_LT(layout.buttons[0].area.x + layout.buttons[0].area.w, layout.buttons[1].area.x);
}

TEST(box_layout, error_report_has_one_ok_button) {
    const box_layout layout = lay_out_box(
        {"run-time error ", "severe (24): end-of-file", box_icon::error, box_buttons::ok, box_answer::ok});
    ASSERT_EQ(layout.buttons.size(), 1u);
    EXPECT_EQ(layout.buttons[0].label, "OK");
    EXPECT_EQ(layout.preselected, 0);
}

TEST(box_layout, text_lines_are_split_and_everything_fits) {
    const box_layout layout = lay_out_box(end_question());
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0], "Program Terminated with exit code 0");
    EXPECT_EQ(layout.lines[1], "Exit Window?");
    // The longest line (35 cells) beside the icon, within the box.
    EXPECT_GE(layout.text_x, layout.icon.x + layout.icon.w);
    // 35 is the length of "Program Terminated with exit code 0", the longer line.
    EXPECT_LE(layout.text_x + 35 * glyph_width, layout.width);
    // Two lines of text, each one glyph high.
    const int text_bottom = layout.text_y + 2 * glyph_height;
    for (const auto& b : layout.buttons) {
        EXPECT_GT(b.area.y, text_bottom);
        EXPECT_GT(b.area.y, layout.icon.y + layout.icon.h);
        EXPECT_GE(b.area.x, 0);
        EXPECT_LE(b.area.x + b.area.w, layout.width);
        EXPECT_LE(b.area.y + b.area.h, layout.height);
    }
    // The row of buttons is centred.
    const int left_gap = layout.buttons.front().area.x;
    const int right_gap = layout.width - (layout.buttons.back().area.x + layout.buttons.back().area.w);
    // A tolerance of 1 allows for odd spare width that cannot be halved exactly.
    EXPECT_LE(std::abs(left_gap - right_gap), 1);
}

TEST(box_layout, a_long_line_widens_the_box) {
    const std::string line(75, 'x');
    const box_layout layout = lay_out_box({"t", line, box_icon::error, box_buttons::ok, box_answer::ok});
    // The box is at least as wide as the text origin plus 75 cells.
    EXPECT_GE(layout.width, layout.text_x + 75 * glyph_width);
}

}  // namespace
}  // namespace platform::sdl
