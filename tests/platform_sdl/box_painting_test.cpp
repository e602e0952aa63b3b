/*
 * Paints laid-out boxes with paint_box and checks single pixels of the result: icon shapes and
 * colours, the outline of the marked button, and where text falls. The fixture lays out a fixed
 * two-line text, paints it into a row-major vector of width × height pixels, and reads it either
 * in box coordinates or relative to the icon's top-left corner. A dot font with one lit pixel per
 * glyph makes each character's position a single known pixel.
 */
#include "box_painting.h"

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

// A made-up font: every printable character is one dot at cell (2, 3), so
// where text lands can be told exactly.
window_font dot_font() {
    window_font font;
    // Codes 0x21 to 0x7E get the dot at row 3, column 2 of their cell, and space and all other
    // codes stay blank. Each glyph is indexed by its character code and stored row by row,
    // glyph_width wide.
    for (int c = 0x21; c < 0x7F; ++c) font.glyphs[std::size_t(c)][3 * glyph_width + 2] = 1;
    return font;
}

class box_painting : public ::testing::Test {
protected:
    // marked picks the outlined button by index, separately from the preselected answer in the
    // request.
    void paint(box_icon icon, box_buttons buttons, box_answer preselected, int marked) {
        layout = lay_out_box({"t", "AB\nC", icon, buttons, preselected});
        pixels = paint_box(layout, icon, marked, font);
        // The size check keeps the at() indexes below within the vector.
        ASSERT_EQ(pixels.size(), std::size_t(layout.width) * std::size_t(layout.height));
    }
    // Pixels are row-major: y * width + x.
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(layout.width) + std::size_t(x)]; }
    std::uint32_t icon_at(int x, int y) const { return at(layout.icon.x + x, layout.icon.y + y); }

    window_font font = dot_font();
    box_layout layout;
    std::vector<std::uint32_t> pixels;
};

TEST_F(box_painting, error_icon_is_a_red_circle_with_a_white_cross) {
    paint(box_icon::error, box_buttons::ok, box_answer::ok, 0);
    EXPECT_EQ(icon_at(16, 16), box_colours::white);  // where the diagonals cross
    EXPECT_EQ(icon_at(8, 8), box_colours::white);    // on a diagonal
    EXPECT_EQ(icon_at(23, 8), box_colours::white);   // on the other
    EXPECT_EQ(icon_at(16, 2), box_colours::error_red);
    EXPECT_EQ(icon_at(24, 9), box_colours::error_red);
    EXPECT_EQ(icon_at(0, 0), box_colours::background);  // outside the circle
    EXPECT_EQ(icon_at(4, 4), box_colours::background);
}

TEST_F(box_painting, warning_icon_is_a_yellow_triangle_with_a_black_exclamation_mark) {
    paint(box_icon::warning, box_buttons::yes_no, box_answer::no, 1);
    EXPECT_EQ(icon_at(16, 15), box_colours::black);           // the bar
    EXPECT_EQ(icon_at(15, 25), box_colours::black);           // the dot
    EXPECT_EQ(icon_at(16, 23), box_colours::warning_yellow);  // between them
    EXPECT_EQ(icon_at(16, 5), box_colours::warning_yellow);
    EXPECT_EQ(icon_at(8, 28), box_colours::warning_yellow);
    EXPECT_EQ(icon_at(1, 3), box_colours::background);
    EXPECT_EQ(icon_at(16, 31), box_colours::background);
}

TEST_F(box_painting, the_marked_button_is_outlined) {
    paint(box_icon::warning, box_buttons::yes_no, box_answer::no, 1);
    const box_rect yes = layout.buttons[0].area, no = layout.buttons[1].area;
    // The marked edge is two pixels thick: offsets 0 and 1 carry the edge colour, and offset 2 is
    // the face.
    EXPECT_EQ(at(no.x, no.y), box_colours::marked_edge);
    EXPECT_EQ(at(no.x + 1, no.y + 1), box_colours::marked_edge);
    EXPECT_EQ(at(no.x + 2, no.y + 2), box_colours::button_face);
    // An unmarked button has a one-pixel edge, with its face starting at offset 1.
    EXPECT_EQ(at(yes.x, yes.y), box_colours::button_edge);
    EXPECT_EQ(at(yes.x + 1, yes.y + 1), box_colours::button_face);

    paint(box_icon::warning, box_buttons::yes_no, box_answer::no, 0);
    // Repainting with marked 0 moves the outline to Yes, even though No is still the preselected
    // answer.
    EXPECT_EQ(at(layout.buttons[0].area.x, layout.buttons[0].area.y), box_colours::marked_edge);
    EXPECT_EQ(at(layout.buttons[1].area.x, layout.buttons[1].area.y), box_colours::button_edge);
}

TEST_F(box_painting, text_goes_cell_by_cell_line_by_line) {
    paint(box_icon::error, box_buttons::ok, box_answer::ok, 0);
    const int x = layout.text_x, y = layout.text_y;
    // With the dot font, each character shows as the single pixel (2, 3) of its cell.
    EXPECT_EQ(at(x + 2, y + 3), box_colours::text);                 // A
    EXPECT_EQ(at(x + glyph_width + 2, y + 3), box_colours::text);   // B
    EXPECT_EQ(at(x + 2, y + glyph_height + 3), box_colours::text);  // C
    // The second line holds only "C", so the second cell on that line stays blank.
    EXPECT_EQ(at(x + glyph_width + 2, y + glyph_height + 3), box_colours::background);
    // The pixel beside a dot is background, so a glyph does not spill beyond its font bits.
    EXPECT_EQ(at(x + 3, y + 3), box_colours::background);
    // The button's label, centred: "OK" is two cells wide.
    const box_rect ok = layout.buttons[0].area;
    // The label is centred by halving the spare width and height with integer division.
    const int label_x = ok.x + (ok.w - 2 * glyph_width) / 2, label_y = ok.y + (ok.h - glyph_height) / 2;
    EXPECT_EQ(at(label_x + 2, label_y + 3), box_colours::text);
    EXPECT_EQ(at(label_x + glyph_width + 2, label_y + 3), box_colours::text);
}

}  // namespace
}  // namespace platform::sdl
