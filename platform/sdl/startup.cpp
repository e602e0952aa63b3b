// The programs' main(): the window and the message loop on the first
// thread, the program's main routine on a second one. Each start-up step
// returns its failure, if any; the first one ends the process with the
// library's own words and, where the process runs short of descriptors or
// memory, that shortage as the likely cause.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/core.h"
#include "core/exception_text.h"
#include "ending.h"
#include "message_loop.h"
#include "platform/program.h"
#include "sdl_platform.h"
#include "x11.h"

namespace {

using namespace platform::sdl;

// ---- Shortages: why a library may have failed when it cannot say ----------------

int descriptor_shortage(int count) {
    int fds[8];
    count = count < 8 ? count : 8;
    int opened = 0, error = 0;
    for (; opened < count; ++opened) {
        fds[opened] = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fds[opened] < 0) {
            error = errno;
            break;
        }
    }
    while (opened > 0) close(fds[--opened]);
    return error == EMFILE || error == ENFILE ? error : 0;
}

// A step that ran out of memory leaves little behind it: 16 MiB of
// address space, which any healthy start has to spare, is then refused.
int memory_shortage() {
    constexpr std::size_t probe = std::size_t(16) << 20;
    void* p = mmap(nullptr, probe, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return errno == ENOMEM ? ENOMEM : 0;
    munmap(p, probe);
    return 0;
}

// The operating system's words for a shortage of file descriptors or
// memory, asked after a step has failed, or nullptr when neither runs
// short. Libraries open a few files at a time (a configuration, its
// cache, a font): three descriptors at once must still be there.
// Allocates nothing.
const char* resource_shortage() {
    if (const int error = descriptor_shortage(3)) return std::strerror(error);
    if (const int error = memory_shortage()) return std::strerror(error);
    return nullptr;
}

// A step failed: what failed and the library's words, then a shortage
// found now as their likely cause. Where the library had no words the
// shortage stands alone; where it already named the shortage it is not
// said twice.
[[noreturn]] void fail(std::string_view what, std::string_view detail) {
    const char* shortage = resource_shortage();
    if (shortage == nullptr || detail == shortage) end_process(failure_status, what, detail);
    if (detail.empty()) end_process(failure_status, what, shortage);
    end_process(failure_status, what, detail, shortage);
}

[[noreturn]] void fail(const failure& f) { fail(f.what, f.detail); }

// ---- The process as it starts ------------------------------------------------------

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

// ---- The display ---------------------------------------------------------------------

bool driver_chosen_by_user() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && *driver != '\0';
}

// An X display, never an off-screen or dummy stand-in that would leave the
// program running with nobody to see it, unless the user has chosen a
// video driver in SDL_VIDEODRIVER.
std::optional<failure> choose_display() {
    if (driver_chosen_by_user()) return std::nullopt;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return failure{"no display: DISPLAY is not set", {}};
    // X11 alone: when it cannot start, SDL would otherwise try its other
    // drivers down to an invisible one.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return std::nullopt;
}

// After SDL's video failed to start: the failure when the X display does
// not open (no server answering, or no descriptor or memory left for the
// connection), naming the display; empty when it opens, or when the user
// chose another video driver. SDL says only "x11 not available": the
// display is opened once more here to name it and the cause, only on this
// failure path, so that a start that succeeds connects to the server once.
std::optional<failure> unopened_display() {
    const char* display = std::getenv("DISPLAY");
    if (driver_chosen_by_user() || display == nullptr) return std::nullopt;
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
        return std::nullopt;
    }
    // Xlib gives no reason: a shortage, found by fail(), is the one given.
    return failure{"cannot open the display \"" + std::string(display) + "\"", {}};
}

std::optional<failure> start_video() {
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return std::nullopt;
    const std::string error = SDL_GetError();
    if (auto unopened = unopened_display()) return unopened;
    return failure{"cannot start the window system", error};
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

// ---- The window --------------------------------------------------------------------

std::optional<failure> start_font_renderer() {
    if (TTF_Init() == 0) return std::nullopt;
    return failure{"cannot start the font renderer", TTF_GetError()};
}

std::optional<failure> load_font(window_font& font) {
    // Without a descriptor to spare fontconfig writes a line of its own
    // about its configuration file before it fails: the shortage is then
    // the reason, and fontconfig is not asked.
    if (const int error = descriptor_shortage(1)) return failure{"cannot load the window font", std::strerror(error)};
    return load_window_font(font);
}

std::optional<failure> read_display_mode(SDL_DisplayMode& mode) {
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) return std::nullopt;
    return failure{"cannot read the display mode", SDL_GetError()};
}

// The library's settings that the program's pictures and keys rely on,
// whatever the environment asks for: a GL renderer or GL-emulated window
// surfaces would make the window anew under another X id (its boxes and
// the destroyed-window check would lose track of it) and load a GL stack
// of some 100 MB for a plain copy of the picture.
void insist_on_the_programs_settings() {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    // A full-screen window must stay put when a message box takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A click leaves full screen also when it is the one that gives the
    // window the focus (SDL drops such clicks by default).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

// The window, hidden, and everything the message loop needs.
std::optional<failure> start_window() {
    if (auto failed = choose_display()) return failed;
    insist_on_the_programs_settings();
    // Before anything connects: a server lost inside SDL's start ends the
    // process through our handler too, not through Xlib's exit().
    tolerate_x_errors();
    end_on_lost_display(XDisplayName(nullptr));
    if (auto failed = start_video()) return failed;
    // SDL puts a handler of its own in front of ours as it starts.
    tolerate_x_errors();
    if (auto failed = start_font_renderer()) return failed;

    sdl_platform& p = the_platform();
    if (auto failed = load_font(p.font)) return failed;
    SDL_DisplayMode mode;
    if (auto failed = read_display_mode(mode)) return failed;
    p.display = describe_display(mode);
    p.loop_thread = std::this_thread::get_id();
    register_loop_requests();
    return p.window.create(mode.w, mode.h);
}

// ---- The program -------------------------------------------------------------------

// The message loop must stay responsive while the main routine computes:
// its thread yields to the loop. Raising the loop's priority needs
// privileges; lowering the routine's does not.
void lower_this_threads_priority() {
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    const int nice_now = getpriority(PRIO_PROCESS, tid);
    setpriority(PRIO_PROCESS, tid, std::min(nice_now + 5, 19));
}

// The main routine's thread: the program, then the end of the process
// unless a window keeps it. Whatever the program throws that is not its
// end is reported, and the process ends.
void run_program(const std::string& program_path) {
    lower_this_threads_priority();
    try {
        platform::core::run_main_routine(program_main, program_path);
    } catch (...) {
        end_process_on_exception("the program failed");
    }
    // The question was answered No. With a window on the screen the
    // process lasts until the user closes it; a program that never
    // showed one leaves nothing to close, so it ends here.
    post(loop_request::end_if_never_shown);
}

std::optional<failure> start_program(const std::string& program_path) {
    // From here a lost display is a lost window, no longer a failed start.
    the_platform().program_started.store(true);
    try {
        std::thread routine([path = program_path] { run_program(path); });
        routine.detach();
    } catch (...) {
        the_platform().program_started.store(false);
        char text[256];
        return failure{"cannot start the program's thread",
                       std::string(platform::core::describe_exception(std::current_exception(), text))};
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    open_closed_standard_descriptors();
    const std::string program_path = program_path_of(argc, argv);
    set_program_name(program_path.c_str());
    end_on_signals();
    try {
        if (auto failed = start_window()) fail(*failed);
        if (auto failed = start_program(program_path)) fail(*failed);
    } catch (...) {
        char text[256];
        fail("cannot start", platform::core::describe_exception(std::current_exception(), text));
    }
    run_message_loop();
}
