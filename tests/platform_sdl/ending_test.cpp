// How the desktop program ends: one line on stderr, begun with its name
// and never split by a value it names; the ending signals, each with its
// line and its own status, and only the first of two; an ending that
// begins while the window's lock is held.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/backend.h"
#include "core/core.h"
#include "core/window_state.h"
#include "ending.h"
#include "sdl_platform.h"

// The back end's objects, linked without main(), still name the program's
// main routine; no test here runs it.
void program_main() {}

namespace platform::sdl {
namespace {

std::string composed(std::initializer_list<std::string_view> parts) {
    char line[longest_line];
    const std::size_t length = compose_line(line, parts);
    return std::string(line, length);
}

struct line_case {
    const char* name;
    std::string part;
    std::string expected;  // after "prog: ", before the line feed
};

class composed_line : public ::testing::TestWithParam<line_case> {};

TEST_P(composed_line, begins_with_the_name_and_escapes_control_characters) {
    set_program_name("/usr/local/bin/prog");
    EXPECT_EQ(composed({"cannot open ", GetParam().part}), "prog: cannot open " + GetParam().expected + "\n");
}

INSTANTIATE_TEST_SUITE_P(values, composed_line,
                         ::testing::Values(line_case{"plain", "the display \":3\"", "the display \":3\""},
                                           line_case{"line_feed", ":399\nprog: injected", ":399\\nprog: injected"},
                                           line_case{"carriage_return_and_tab", "a\rb\tc", "a\\x0db\\x09c"},
                                           line_case{"escape_and_delete", "\x1b[2J\x7f", "\\x1b[2J\\x7f"},
                                           line_case{"latin1_and_utf8_stay", "d\xe9j\xc3\xa0", "d\xe9j\xc3\xa0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(composed_line, a_name_with_a_line_feed_is_escaped_too) {
    set_program_name("dir/two\nlines");
    EXPECT_EQ(composed({"x"}), "two\\nlines: x\n");
    set_program_name("prog");
}

TEST(composed_line, a_long_line_is_cut_but_still_ends_the_line) {
    set_program_name("prog");
    const std::string line = composed({std::string(2 * longest_line, 'a')});
    EXPECT_EQ(line.size(), longest_line);
    EXPECT_EQ(line.substr(0, 7), "prog: a");
    EXPECT_EQ(line.back(), '\n');
}

TEST(composed_line, an_escape_that_would_not_fit_whole_is_left_out) {
    set_program_name("prog");
    // "prog: " and 504 letters leave room for one byte before the line feed.
    const std::string line = composed({std::string(longest_line - 8, 'a'), "\n"});
    EXPECT_EQ(line, "prog: " + std::string(longest_line - 8, 'a') + "\n");
}

// ---- Signals, each in a process of its own ----------------------------------

struct signal_case {
    int number;
    const char* name;
};

class ending_signal_test : public ::testing::TestWithParam<signal_case> {};

TEST_P(ending_signal_test, ends_with_one_line_and_the_signals_own_status) {
    const signal_case c = GetParam();
    EXPECT_EXIT(
        {
            rlimit no_core = {};  // SIGQUIT's core would land in the test's folder
            setrlimit(RLIMIT_CORE, &no_core);
            set_program_name("prog");
            end_on_signals();
            raise(c.number);
            _exit(0);  // not reached: the signal ends the process
        },
        ::testing::KilledBySignal(c.number), std::string("^prog: ended by ") + c.name + "\n$");
}

INSTANTIATE_TEST_SUITE_P(every, ending_signal_test,
                         ::testing::Values(signal_case{SIGHUP, "SIGHUP"}, signal_case{SIGINT, "SIGINT"},
                                           signal_case{SIGQUIT, "SIGQUIT"}, signal_case{SIGTERM, "SIGTERM"},
                                           signal_case{SIGUSR1, "SIGUSR1"}, signal_case{SIGUSR2, "SIGUSR2"},
                                           signal_case{SIGALRM, "SIGALRM"}, signal_case{SIGVTALRM, "SIGVTALRM"},
                                           signal_case{SIGPROF, "SIGPROF"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two signals pending at once: the kernel hands over the lower number
// first, SIGHUP; it alone speaks, and the status names it too.
TEST(ending_signals, of_two_at_once_only_the_first_speaks_and_ends) {
    EXPECT_EXIT(
        {
            set_program_name("prog");
            end_on_signals();
            sigset_t both;
            sigemptyset(&both);
            sigaddset(&both, SIGTERM);
            sigaddset(&both, SIGHUP);
            sigprocmask(SIG_BLOCK, &both, nullptr);
            kill(getpid(), SIGTERM);
            kill(getpid(), SIGHUP);
            sigprocmask(SIG_UNBLOCK, &both, nullptr);
            _exit(0);
        },
        ::testing::KilledBySignal(SIGHUP), "^prog: ended by SIGHUP\n$");
}

TEST(ending_signals, one_ignored_at_start_stays_ignored) {
    EXPECT_EXIT(
        {
            signal(SIGUSR1, SIG_IGN);
            set_program_name("prog");
            end_on_signals();
            raise(SIGUSR1);
            _exit(7);
        },
        ::testing::ExitedWithCode(7), "^$");
}

// ---- Endings ------------------------------------------------------------------

// The route of a display lost inside a drawing call: the call holds the
// window's lock when Xlib's handler ends the process on its thread.
TEST(ending, a_lost_window_ends_while_its_thread_holds_the_window_lock) {
    EXPECT_EXIT(
        {
            alarm(5);  // a wait for the lock would never end: fail instead
            set_program_name("prog");
            const std::lock_guard held(core::the_window().lock);
            end_process_window_lost("lost the connection to the display \":9\"");
        },
        ::testing::ExitedWithCode(closed_before_end_status), "^prog: lost the connection to the display \":9\"\n$");
}

TEST(ending, a_second_ending_says_nothing_and_leaves_the_status_to_the_first) {
    EXPECT_EXIT(
        {
            set_program_name("prog");
            // A first ending has claimed the process and is on its way out.
            the_platform().ending.store(true);
            std::atomic<bool> calling{false};
            std::thread second([&] {
                calling = true;
                end_process(6, "the second ending");
            });
            second.detach();
            while (!calling) std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            _exit(5);  // the first ending's status
        },
        ::testing::ExitedWithCode(5), "^$");
}

// A pause whose request the loop's queue refuses would never open: the
// run ends with a word instead (here SDL's queue was never started).
TEST(ending, a_request_the_loop_cannot_take_ends_the_run_with_a_word) {
    EXPECT_EXIT(
        {
            set_program_name("prog");
            backend::pause_begins();
            _exit(0);
        },
        ::testing::ExitedWithCode(failure_status), "^prog: cannot reach the window's message loop(: .+)?\n$");
}

struct exception_case {
    const char* name;
    void (*thrower)();
    const char* says;
};

class ending_on_exception : public ::testing::TestWithParam<exception_case> {};

TEST_P(ending_on_exception, fails_with_one_line_in_the_exceptions_words) {
    const exception_case c = GetParam();
    EXPECT_EXIT(
        {
            set_program_name("prog");
            try {
                c.thrower();
            } catch (...) {
                end_process_on_exception("the window's message loop failed");
            }
        },
        ::testing::ExitedWithCode(failure_status),
        std::string("^prog: the window's message loop failed: ") + c.says + "\n$");
}

INSTANTIATE_TEST_SUITE_P(
    kinds, ending_on_exception,
    ::testing::Values(exception_case{"runtime_error", [] { throw std::runtime_error("no texture"); }, "no texture"},
                      exception_case{"bad_alloc", [] { throw std::bad_alloc(); }, "Cannot allocate memory"},
                      exception_case{"unknown", [] { throw 42; }, "an exception of unknown type"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::sdl
