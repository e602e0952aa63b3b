// The X window behind an SDL window, to recognise the X events about it.
#pragma once
#include <SDL2/SDL_video.h>

namespace platform::sdl {

// 0 when the window is not an X11 one (another video driver).
unsigned long x_window_of(SDL_Window* window);

}  // namespace platform::sdl
