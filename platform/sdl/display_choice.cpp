#include "display_choice.h"

#include <SDL2/SDL_hints.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "resource_shortage.h"

namespace platform::sdl {

namespace {

bool driver_chosen_by_user() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && *driver != '\0';
}

}  // namespace

bool choose_display(std::string& failure) {
    if (driver_chosen_by_user()) return true;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        failure = "no display: DISPLAY is not set";
        return false;
    }
    // X11 alone: when it cannot start, SDL would otherwise try its other
    // drivers down to an invisible one.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return true;
}

std::string unopened_display() {
    // SDL says only "x11 not available": open the display once ourselves to
    // name it and the cause. Only on this failure path, so that a start
    // that succeeds connects to the server once.
    const char* display = std::getenv("DISPLAY");
    if (driver_chosen_by_user() || display == nullptr) return {};
    // SDL's attempt has already printed whatever Xlib says on stderr about
    // the refusal (an authorization it lacks): this one stays quiet. No
    // other thread runs yet to write meanwhile.
    const int saved_stderr = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_stderr != -1 && null != -1) dup2(null, STDERR_FILENO);
    Display* connection = XOpenDisplay(display);
    if (saved_stderr != -1 && null != -1) dup2(saved_stderr, STDERR_FILENO);
    if (null != -1) close(null);
    if (saved_stderr != -1) close(saved_stderr);
    if (connection != nullptr) {
        XCloseDisplay(connection);
        return {};
    }
    std::string failure = "cannot open the display \"" + std::string(display) + "\"";
    if (const char* shortage = resource_shortage()) failure += std::string(": ") + shortage;
    return failure;
}

}  // namespace platform::sdl
