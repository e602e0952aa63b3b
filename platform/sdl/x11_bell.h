// The display's bell, on the loop thread's X connection.
#pragma once
#include <SDL2/SDL.h>

namespace platform::sdl {

// Rings the bell of the window's X display; nothing where there is none.
void ring_bell(SDL_Window* window);

}  // namespace platform::sdl
