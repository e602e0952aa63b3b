#include "display_choice.h"

#include <SDL2/SDL_hints.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "resource_shortage.h"

namespace platform::sdl {

bool choose_display(std::string& failure) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && *driver != '\0') return true;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        failure = "no display: DISPLAY is not set";
        return false;
    }
    // X11 alone: when it cannot start, SDL would otherwise try its other
    // drivers down to an invisible one.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // SDL says only "x11 not available" when the display does not open:
    // open it once ourselves to name the display and the cause.
    Display* connection = XOpenDisplay(display);
    if (connection == nullptr) {
        failure = "cannot open the display \"" + std::string(display) + "\"";
        if (const char* shortage = resource_shortage()) failure += std::string(": ") + shortage;
        return false;
    }
    XCloseDisplay(connection);
    return true;
}

}  // namespace platform::sdl
