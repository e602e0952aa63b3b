/*
 * Loads the window font once for the whole suite and checks its glyph bitmaps cell by cell: blanks
 * and control codes carry no ink, every printable Latin-1 character but the soft hyphen does, and
 * glyphs share a baseline. SetUpTestSuite starts SDL_ttf before loading into the shared static
 * font, and TearDownTestSuite shuts it down. inked_rows scans a glyph's cell, so each check
 * reduces to a first and last inked row.
 */
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "window_font.h"

namespace platform::sdl {
namespace {

class window_font_test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0);
        const std::optional<failure> failed = load_window_font(font);
        loaded = !failed;
        // The message is streamed only when the assertion fails, so failed holds a value whenever
        // it is read.
        ASSERT_TRUE(loaded) << failed->what << ": " << failed->detail;
    }
    static void TearDownTestSuite() { TTF_Quit(); }

    // Rows of the cell that hold any ink.
    static std::pair<int, int> inked_rows(unsigned char c) {
        // Both stay -1 when no pixel is inked, so a blank such as a space gives {-1, -1}.
        int first = -1, last = -1;
        for (int y = 0; y < glyph_height; ++y)
            for (int x = 0; x < glyph_width; ++x)
                if (font.glyphs[c][std::size_t(y * glyph_width + x)]) {
                    if (first < 0) first = y;
                    last = y;
                }
        return {first, last};
    }

    static inline window_font font;
    static inline bool loaded = false;
};

TEST_F(window_font_test, courier_new_resolves_to_a_monospaced_liberation_font) {
    const std::string file = find_font_file("Courier New");
    EXPECT_NE(file.find("LiberationMono-Regular"), std::string::npos) << file;
}

TEST_F(window_font_test, blanks_and_control_codes_have_no_ink) {
    for (unsigned char c : {0x00, 0x01, 0x09, 0x1F, 0x20, 0x7F, 0x85, 0x9F, 0xA0})
        EXPECT_EQ(inked_rows(c).first, -1) << int(c);
}

TEST_F(window_font_test, every_printable_character_has_ink) {
    for (int c = 0x21; c < 0x7F; ++c) EXPECT_GE(inked_rows(static_cast<unsigned char>(c)).first, 0) << c;
    // All of 0xA1 to 0xFF but the soft hyphen (0xAD), which may be invisible.
    for (int c = 0xA1; c < 0xAD; ++c) EXPECT_GE(inked_rows(static_cast<unsigned char>(c)).first, 0) << c;
    for (int c = 0xAE; c <= 0xFF; ++c) EXPECT_GE(inked_rows(static_cast<unsigned char>(c)).first, 0) << c;
}

TEST_F(window_font_test, glyphs_sit_on_a_common_baseline_in_the_cell) {
    // An underscore lies below a capital's foot, an apostrophe above its
    // middle; a descender reaches below the baseline.
    const auto capital = inked_rows('H');
    EXPECT_GT(inked_rows('_').first, capital.second);
    EXPECT_LT(inked_rows('\'').second, (capital.first + capital.second) / 2);
    EXPECT_GT(inked_rows('g').second, capital.second);
    // An x has no descender, so its last inked row matches the capital's foot.
    EXPECT_EQ(inked_rows('x').second, capital.second);
}

}  // namespace
}  // namespace platform::sdl
