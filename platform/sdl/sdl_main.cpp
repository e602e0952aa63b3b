// The programs' main(): the window and the message loop on the first
// thread, the program's main routine on a second one.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/core.h"
#include "loop_requests.h"
#include "message_loop.h"
#include "platform/program.h"
#include "sdl_platform.h"
#include "x11_errors.h"

namespace {

// The message loop must stay responsive while the main routine computes:
// its thread yields to the loop. Raising the loop's priority needs
// privileges; lowering the routine's does not.
void lower_this_threads_priority() {
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    const int nice_now = getpriority(PRIO_PROCESS, tid);
    setpriority(PRIO_PROCESS, tid, std::min(nice_now + 5, 19));
}

[[noreturn]] void fail(const char* program, const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", program, reason.c_str());
    std::fflush(stderr);
    SDL_Quit();
    _exit(1);
}

platform::backend::display describe_display(const SDL_DisplayMode& mode) {
    const int depth = int(SDL_BITSPERPIXEL(mode.format));
    platform::backend::display display{};
    display.has_window = true;
    display.width = mode.w;
    display.height = mode.h;
    display.colour_count = depth >= 8 ? 256 : 1 << depth;
    display.bits_per_pixel = depth;
    return display;
}

}  // namespace

int main(int argc, char** argv) {
    const char* program = argc > 0 && argv[0] != nullptr ? argv[0] : "program";
    using namespace platform::sdl;

    // A full-screen window must stay put when a message box takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Window surfaces straight through X11: emulating them with a GL
    // renderer would load a GL stack of some 100 MB for a plain copy.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click leaves full screen also when it is the one that gives the
    // window the focus (SDL drops such clicks by default).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) fail(program, std::string("no display to open the window on: ") + SDL_GetError());
    tolerate_x_errors();
    if (TTF_Init() != 0) fail(program, std::string("cannot start the font renderer: ") + TTF_GetError());

    sdl_platform& p = the_platform();
    std::string reason;
    if (!load_window_font(p.font, reason)) fail(program, reason);

    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) fail(program, std::string("cannot read the display mode: ") + SDL_GetError());
    p.display = describe_display(mode);
    p.loop_thread = std::this_thread::get_id();
    register_loop_requests();
    if (!p.window.create(mode.w, mode.h, reason)) fail(program, reason);

    std::thread routine([program = std::string(program)] {
        lower_this_threads_priority();
        platform::core::run_main_routine(program_main, program);
        // The question was answered No. With a window on the screen the
        // process lasts until the user closes it; a program that never
        // showed one leaves nothing to close, so it ends here.
        post(loop_request::end_if_never_shown);
    });
    routine.detach();
    run_message_loop();
}
