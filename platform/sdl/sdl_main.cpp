// The programs' main(): the window and the message loop on the first
// thread, the program's main routine on a second one.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <string>
#include <string_view>

#include "core/core.h"
#include "display_choice.h"
#include "end_signals.h"
#include "failure_report.h"
#include "loop_requests.h"
#include "message_loop.h"
#include "platform/program.h"
#include "resource_shortage.h"
#include "sdl_platform.h"
#include "x11_errors.h"

namespace {

using namespace platform::sdl;

// The status of a process that could not start, or whose program failed
// in a way the platform cannot report on the screen.
constexpr int failure_status = 1;

// The message loop must stay responsive while the main routine computes:
// its thread yields to the loop. Raising the loop's priority needs
// privileges; lowering the routine's does not.
void lower_this_threads_priority() {
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    const int nice_now = getpriority(PRIO_PROCESS, tid);
    setpriority(PRIO_PROCESS, tid, std::min(nice_now + 5, 19));
}

// A start-up step failed: what failed, and why. A library that ran out of
// file descriptors or memory often names another cause (no such driver, no
// font), so a shortage, when there is one, is the reason given.
[[noreturn]] void fail(std::string_view what, std::string_view detail) {
    const char* shortage = resource_shortage();
    report_failure(what, shortage != nullptr ? std::string_view(shortage) : detail);
    _exit(failure_status);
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

// The window, hidden, and everything the message loop needs. Ends the
// process with one line on stderr when a step fails.
void start_window() {
    std::string reason;
    if (!choose_display(reason)) {
        report_failure(reason);
        _exit(failure_status);
    }
    // A full-screen window must stay put when a message box takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Window surfaces straight through X11: emulating them with a GL
    // renderer would load a GL stack of some 100 MB for a plain copy.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click leaves full screen also when it is the one that gives the
    // window the focus (SDL drops such clicks by default).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const std::string error = SDL_GetError();
        reason = unopened_display();
        if (!reason.empty()) {
            report_failure(reason);
            _exit(failure_status);
        }
        fail("cannot start the window system", error);
    }
    tolerate_x_errors();
    end_on_lost_display(XDisplayName(nullptr));
    if (TTF_Init() != 0) fail("cannot start the font renderer", TTF_GetError());

    sdl_platform& p = the_platform();
    // Without a descriptor to spare fontconfig writes a line of its own
    // about its configuration file before it fails.
    if (const char* shortage = descriptors_short(1)) fail("cannot load the window font", shortage);
    if (!load_window_font(p.font, reason)) fail("cannot load the window font", reason);

    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) fail("cannot read the display mode", SDL_GetError());
    p.display = describe_display(mode);
    p.loop_thread = std::this_thread::get_id();
    register_loop_requests();
    if (!p.window.create(mode.w, mode.h, reason)) fail(reason, SDL_GetError());
}

// The main routine's thread: the program, then the end of the process
// unless a window keeps it. Whatever the program throws that is not its
// end is reported, and the process ends.
void run_program(const std::string& program_path) {
    lower_this_threads_priority();
    try {
        platform::core::run_main_routine(program_main, program_path);
    } catch (...) {
        close_posting();
        char text[256];
        report_failure("the program failed", describe_exception(std::current_exception(), text));
        _exit(failure_status);
    }
    // The question was answered No. With a window on the screen the
    // process lasts until the user closes it; a program that never
    // showed one leaves nothing to close, so it ends here.
    post(loop_request::end_if_never_shown);
}

void start_program(const char* program_path) {
    try {
        std::thread routine([path = std::string(program_path)] { run_program(path); });
        routine.detach();
    } catch (...) {
        char text[256];
        fail("cannot start the program's thread", describe_exception(std::current_exception(), text));
    }
}

// A standard descriptor closed at start would be the next one opened: the
// X connection or sp.dat would stand in for stdin, stdout or stderr, and a
// line meant for stderr would land in it. Each closed one is opened on
// /dev/null, the lowest free descriptor, so that it keeps its number.
void open_closed_standard_descriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", O_RDWR);
        if (opened > STDERR_FILENO) close(opened);
    }
}

// argv[0] names the program in its lines and the end-of-program question.
// Empty, or a directory ("dir/"), it names nothing: the executable's own
// path does.
std::string program_path_of(int argc, char** argv) {
    const std::string_view given = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    if (!given.empty() && given.back() != '/') return std::string(given);
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length > 0 && std::size_t(length) < sizeof path) return std::string(path, std::size_t(length));
    return "program";
}

}  // namespace

int main(int argc, char** argv) {
    open_closed_standard_descriptors();
    const std::string program_path = program_path_of(argc, argv);
    set_program_name(program_path.c_str());
    end_on_signals();
    try {
        start_window();
        start_program(program_path.c_str());
    } catch (...) {
        char text[256];
        fail("cannot start", describe_exception(std::current_exception(), text));
    }
    run_message_loop();
}
