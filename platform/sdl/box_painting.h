// Paints a message box into a pixel buffer (0x00BBGGRR, row-major, the
// layout's size): background, icon, text in the window font, buttons with
// the marked one outlined.
#pragma once
#include <cstdint>
#include <vector>

#include "box_layout.h"
#include "window_font.h"

namespace platform::sdl {

namespace box_colours {
inline constexpr std::uint32_t background = 0xF0F0F0;
inline constexpr std::uint32_t text = 0x000000;
inline constexpr std::uint32_t button_face = 0xE1E1E1;
inline constexpr std::uint32_t button_edge = 0xADADAD;
inline constexpr std::uint32_t marked_edge = 0xD77800;  // blue
inline constexpr std::uint32_t error_red = 0x2311E8;
inline constexpr std::uint32_t warning_yellow = 0x00B9FF;
inline constexpr std::uint32_t white = 0xFFFFFF;
inline constexpr std::uint32_t black = 0x000000;
}  // namespace box_colours

std::vector<std::uint32_t> paint_box(const box_layout& layout, box_icon icon, int marked, const window_font& font);

}  // namespace platform::sdl
