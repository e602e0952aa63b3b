// The colours both programs plot in, as the platform takes them
// (0x00BBGGRR, red in the low byte).
#pragma once

#include "platform/graphics.h"

namespace runtime::palette {

inline constexpr platform::colour white = 0xFFFFFF;
inline constexpr platform::colour light_grey = 0xF0F0F0;
inline constexpr platform::colour yellow = 0x00FFFF;
inline constexpr platform::colour magenta = 0xFF00FF;
inline constexpr platform::colour red = 0x0000FF;
inline constexpr platform::colour green = 0x00FF00;

}  // namespace runtime::palette
