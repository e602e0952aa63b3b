/*
 * Reads an SDL window's X window id from SDL's window-manager info; a null, failed or non-X11
 * window gives 0.
 */
#include "x11_window.h"

#include <SDL2/SDL_syswm.h>

namespace platform::sdl {

unsigned long x_window_of(SDL_Window* window) {
    if (window == nullptr) return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

}  // namespace platform::sdl
