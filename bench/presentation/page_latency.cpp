// Enter at a pause to the window's own presentation of the next page, as an
// X client sees it: the key goes in through XTest, and the DAMAGE extension
// reports every change of the window's contents as the server makes it.
//
// Usage: page_latency WINDOW PAGES [QUIET-MS]
// The program must wait at a pause with its page drawn. For each of PAGES
// pages: Enter is pressed and released (synced with the server), then the
// window's damage is followed until it has been quiet for QUIET-MS (default
// 300, longer than the program's gap between a page drawn and its pause).
// One line per page: "page N first F last L sync S" in milliseconds, F and
// L from just before the key press was sent to the first and the last
// damage of the page, S the time the synced press took to return.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using clock_type = std::chrono::steady_clock;

double milliseconds(clock_type::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "page_latency: %s\n", what.c_str());
    std::exit(1);
}

struct damage_watch {
    Display* display;
    int damage_event_base;

    // The time of the next damage of the window, or nothing within the wait.
    bool next_damage(clock_type::time_point until, clock_type::time_point& seen) {
        for (;;) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == damage_event_base + XDamageNotify) {
                    seen = clock_type::now();
                    return true;
                }
            }
            const auto left = until - clock_type::now();
            if (left <= clock_type::duration::zero()) return false;
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            const int wait_ms = int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
            // What comes is read by XPending above; a lost connection ends
            // the client there, through Xlib's error handler.
            if (poll(&connection, 1, wait_ms) < 0 && errno != EINTR) fail("poll on the X connection failed");
        }
    }

    // Damage until it has been quiet for `quiet`: the first and last times,
    // or false when nothing came within `first_within`.
    bool burst(clock_type::duration first_within, clock_type::duration quiet, clock_type::time_point& first,
               clock_type::time_point& last) {
        if (!next_damage(clock_type::now() + first_within, first)) return false;
        last = first;
        clock_type::time_point seen;
        while (next_damage(last + quiet, seen)) last = seen;
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) fail("usage: page_latency WINDOW PAGES [QUIET-MS]");
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int pages = std::atoi(argv[2]);
    const auto quiet = std::chrono::milliseconds(argc > 3 ? std::atoi(argv[3]) : 300);
    if (window == 0 || pages <= 0) fail("usage: page_latency WINDOW PAGES [QUIET-MS]");

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) fail("cannot open the display");
    int damage_event_base = 0, damage_error_base = 0;
    if (!XDamageQueryExtension(display, &damage_event_base, &damage_error_base)) fail("no DAMAGE extension");
    int xtest_event = 0, xtest_error = 0, xtest_major = 0, xtest_minor = 0;
    if (!XTestQueryExtension(display, &xtest_event, &xtest_error, &xtest_major, &xtest_minor))
        fail("no XTEST extension");
    const KeyCode enter = XKeysymToKeycode(display, XK_Return);
    if (enter == 0) fail("no key code for Return");

    // Every rectangle drawn into the window is one event: nothing is
    // gathered or acknowledged, so no damage can slip between two events.
    XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
    damage_watch watch{display, damage_event_base};

    // Settle: the current page drawn and nothing more coming.
    clock_type::time_point first, last;
    while (watch.next_damage(clock_type::now() + quiet, last)) {
    }

    for (int page = 1; page <= pages; ++page) {
        const auto pressed = clock_type::now();
        XTestFakeKeyEvent(display, enter, True, CurrentTime);
        XSync(display, False);
        const auto synced = clock_type::now();
        XTestFakeKeyEvent(display, enter, False, CurrentTime);
        XFlush(display);
        if (!watch.burst(std::chrono::seconds(5), quiet, first, last))
            fail("page " + std::to_string(page) + ": the window did not change within 5 s of Enter");
        std::printf("page %d first %.3f last %.3f sync %.3f\n", page, milliseconds(first - pressed),
                    milliseconds(last - pressed), milliseconds(synced - pressed));
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
