// Window configuration and point graphics, called from the main routine's
// thread. Every call takes the window's lock; a point or a clear is in the
// picture, and on its way to the screen, when the call returns.
#pragma once
#include <cstdint>

#include "platform/window_config.h"

namespace platform {

// Colours are 0x00BBGGRR: red in the low byte.
using colour = std::int32_t;

// Applies the configuration (-1 fields take the platform defaults) and
// shows the window. True when applied as asked.
bool _setwindowconfig(windowconfig& config);

// Fills the record with the window's configuration; false when the
// program has no window.
bool _getwindowconfig(windowconfig& config);

// Sets the viewport (inclusive pixel bounds), clamped to the picture. It
// is the clip rectangle and the target of the world mapping. Returns
// nonzero.
std::int16_t _setviewport(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);

// Sets the world window over the viewport; invert true puts the y axis
// up. Each pair is taken in increasing order. Returns 0, leaving the
// world window unchanged, when x1 == x2 or y1 == y2; nonzero otherwise.
std::int16_t _setwindow(bool invert, double x1, double y1, double x2, double y2);

// Sets the drawing colour; returns the previous one.
colour _setcolorrgb(colour rgb);

// Draws one point at world coordinates in the drawing colour. Returns the
// pixel's previous colour, or -1 when the point lies outside the viewport
// (or is not finite) and nothing was drawn.
colour _setpixel_w(double x, double y);

inline constexpr int GCLEARSCREEN = 0;

// Fills the picture black and puts the text position at row 1, column 1.
// Viewport, world window and drawing colour stay.
void _clearscreen(int area);

}  // namespace platform
