// Small steps the platform tests share: a window with the platform
// defaults and the square viewport the programs set over it.
#pragma once
#include "platform/graphics.h"

namespace platform_test {

// Defaults, read back, viewport m/8 .. 7m/8 from the height, as the programs do.
inline void square_viewport_window() {
    platform::windowconfig record = platform::default_window_record();
    platform::_setwindowconfig(record);
    platform::_getwindowconfig(record);
    const int m = record.pixel_height - 1;
    platform::_setviewport(std::int16_t(m / 8), std::int16_t(m / 8), std::int16_t(7 * m / 8), std::int16_t(7 * m / 8));
    platform::_setcolorrgb(0xFFFFFF);
}

// A world window that puts world (c, r') on picture pixel (c, r) over the
// whole picture: r' = height - 1 - r, the y axis pointing up.
inline void pixel_world(int width, int height) {
    platform::windowconfig record = platform::default_window_record();
    platform::_setwindowconfig(record);
    platform::_setviewport(0, 0, std::int16_t(width - 1), std::int16_t(height - 1));
    platform::_setwindow(true, 0.0, 0.0, double(width - 1), double(height - 1));
}

inline void plot_pixel(int column, int row, int height) {
    platform::_setpixel_w(double(column), double(height - 1 - row));
}

}  // namespace platform_test
