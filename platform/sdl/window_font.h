// The window font: "Courier New" as fontconfig resolves it, rendered once
// into 8 x 16 coverage masks for every character code 0 to 255.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "failure.h"

namespace platform::sdl {

inline constexpr int glyph_width = 8;
inline constexpr int glyph_height = 16;

using glyph = std::array<std::uint8_t, glyph_width * glyph_height>;

struct window_font {
    std::string file;                 // the font file fontconfig chose
    std::array<glyph, 256> glyphs{};  // codes as Latin-1; control codes blank
};

// The file fontconfig matches for the family, or empty when none.
std::string find_font_file(const char* family);

// Loads and renders the font (SDL_ttf must be initialised). The failure
// when the font cannot be opened.
std::optional<failure> load_window_font(window_font& font);

}  // namespace platform::sdl
