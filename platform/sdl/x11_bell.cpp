/*
 * Rings the X bell of an SDL window's display at the default volume and flushes it at once; non-X
 * windows stay silent.
 */
#include "x11_bell.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform::sdl {

void ring_bell(SDL_Window* window) {
    if (window == nullptr) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XBell(info.info.x11.display, 0);
    XFlush(info.info.x11.display);
}

}  // namespace platform::sdl
