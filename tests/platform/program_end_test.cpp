// Message boxes, the end-of-program question, exit codes and the process
// status, a main routine that throws, the scripted clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <functional>
#include <iterator>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/core.h"
#include "core/window_state.h"
#include "platform/headless.h"
#include "platform/program.h"
#include "platform/text.h"

namespace {

using platform::box_answer;
using platform::box_buttons;
using platform::box_icon;
using platform::headless::outcome;
using platform::headless::run;
using platform::headless::script;

// Each case is one way a run can end. It holds the scripted box answers and the expected exit
// code, which is empty when the window was closed, plus the process status and whether the end
// question got yes.
struct end_case {
    const char* name;
    int end_code;  // -1: the routine returns
    std::vector<box_answer> answers;
    bool closes_at_pause;  // no typed entry: the user closes the window at the pause
    std::optional<int> exit_code;
    int process_status;
    bool answered_yes;
};

class program_end : public ::testing::TestWithParam<end_case> {};

TEST_P(program_end, status_follows_the_exit_code_and_the_answer) {
    // The routine pauses once, then returns or calls end_program. end_program does not come back
    // into the routine, so ran_after must stay false.
    const end_case c = GetParam();
    script input;
    input.box_answers = c.answers;
    // With no typed entry the pause is ended by closing the window. In that case no end question
    // appears, so no box is recorded.
    if (!c.closes_at_pause) input.typed_at_pause = {"\n"};
    bool ran_after = false;
    const outcome result = run(
        [&] {
            platform::read_line();
            if (c.end_code >= 0) platform::end_program(c.end_code);
            if (c.end_code >= 0) ran_after = true;
        },
        input);
    EXPECT_FALSE(ran_after);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.process_status, c.process_status);
    EXPECT_EQ(result.answered_yes, c.answered_yes);
    EXPECT_EQ(result.window_closed, c.closes_at_pause);
    EXPECT_EQ(result.boxes.size(), c.closes_at_pause ? 0u : 1u);
}

// With no scripted answer the question is recorded as answered no. Exit code 1 gives status 1
// whether the answer is yes or no. end_program(0) ends like a return. Closing at the pause leaves
// no exit code and status 2.
INSTANTIATE_TEST_SUITE_P(ends, program_end,
                         ::testing::Values(end_case{"return_no", -1, {}, false, 0, 0, false},
                                           end_case{"return_yes", -1, {box_answer::yes}, false, 0, 0, true},
                                           end_case{"error_yes", 1, {box_answer::yes}, false, 1, 1, true},
                                           end_case{"error_no", 1, {box_answer::no}, false, 1, 1, false},
                                           end_case{"stop_no", 0, {}, false, 0, 0, false},
                                           end_case{"closed_at_pause", -1, {}, true, std::nullopt, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The title is the program path without its directory and ".exe". The text names the exit code,
// with a warning icon, yes and no buttons, and no preselected, which is also the recorded answer
// when none is scripted.
TEST(program_end_question, asks_with_the_program_name_warning_and_no_preselected) {
    script input;
    input.program_name = "/opt/suite/bin/murvat5.exe";
    const outcome result = run([] { platform::end_program(1); }, input);
    ASSERT_EQ(result.boxes.size(), 1u);
    const platform::box_request& question = result.boxes[0].request;
    EXPECT_EQ(question.title, "murvat5");
    EXPECT_EQ(question.text, "Program Terminated with exit code 1\nExit Window?");
    EXPECT_EQ(question.icon, box_icon::warning);
    EXPECT_EQ(question.buttons, box_buttons::yes_no);
    EXPECT_EQ(question.preselected, box_answer::no);
    EXPECT_EQ(result.boxes[0].answer, box_answer::no);
}

// end_program ends the routine in a way no std::exception handler catches. "after" is never
// written, so row 0 shows only "b".
TEST(program_end_question, a_catch_of_std_exception_does_not_stop_the_end) {
    bool caught = false;
    const outcome result = run([&] {
        platform::write_text("b");
        try {
            platform::end_program(3);
        } catch (const std::exception&) {
            caught = true;
        }
        platform::write_text("after");
    });
    EXPECT_FALSE(caught);
    EXPECT_EQ(result.exit_code, 3);
    ASSERT_FALSE(result.text_rows.empty());
    EXPECT_EQ(result.text_rows[0].substr(0, 6), "b     ");
}

// Two owners of run state that log what the platform asks of them; the
// second one's end shows a box, which places the end before the question.
std::vector<std::string> owner_log;

void first_end() { owner_log.push_back("first end"); }
void first_fresh() { owner_log.push_back("first fresh"); }
// A box shown from inside this end is recorded before the end question, which shows where the ends
// run relative to that question.
void second_end() {
    platform::box_request note;
    note.title = "second end";
    platform::message_box(note);
    owner_log.push_back("second end");
}
void second_fresh() { owner_log.push_back("second fresh"); }

// The first owner is registered again and ignored, so each owner appears once in the log.
void own_both() {
    platform::own_run_state({first_end, first_fresh});
    platform::own_run_state({second_end, second_fresh});
    platform::own_run_state({first_end, first_fresh});  // again: ignored
}

// Each case is one end of a run with both owners registered. The log holds what the owners
// recorded, in order, and box_titles lists every box shown, in order.
struct owner_end_case {
    const char* name;
    int end_code;  // -1: the routine returns; -2: the window is closed at a wait
    std::vector<std::string> log;
    std::vector<std::string> box_titles;
};

class run_state_owners : public ::testing::TestWithParam<owner_end_case> {};

TEST_P(run_state_owners, end_last_registered_first_before_the_question) {
    const owner_end_case c = GetParam();
    run([] {});  // forgets the owners of earlier tests
    owner_log.clear();
    const outcome result = run([&] {
        own_both();
        if (c.end_code == -2) platform::read_line();
        if (c.end_code >= 0) platform::end_program(c.end_code);
    });
    EXPECT_EQ(owner_log, c.log);
    std::vector<std::string> titles;
    for (const auto& box : result.boxes) titles.push_back(box.request.title);
    EXPECT_EQ(titles, c.box_titles);
}

// Ends run last registered first, and the second owner's box comes before the question titled
// "program". A window closed at a wait runs no end and shows no box.
INSTANTIATE_TEST_SUITE_P(
    ends, run_state_owners,
    ::testing::Values(owner_end_case{"returns", -1, {"second end", "first end"}, {"second end", "program"}},
                      owner_end_case{"end_program", 3, {"second end", "first end"}, {"second end", "program"}},
                      owner_end_case{"window_closed", -2, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Owners from a run whose window was closed get their fresh calls at the start of the next run,
// again last registered first. They are then dropped: the empty run ends with its question as the
// only box.
TEST(run_state_owners, the_next_run_puts_their_state_back_and_forgets_them) {
    run([] {
        own_both();
        platform::read_line();  // the window is closed here: no end
    });
    owner_log.clear();
    const outcome result = run([] {});
    EXPECT_EQ(owner_log, (std::vector<std::string>{"second fresh", "first fresh"}));
    ASSERT_EQ(result.boxes.size(), 1u);
}

TEST(run_state_owners, one_more_than_the_storage_holds_fails_the_program) {
    // Five owners is one more than max_run_state_owners. Registering the fifth fails the program
    // with status 1 and one line on stderr.
    void (*const ends[])() = {[] {}, [] {}, [] {}, [] {}, [] {}};
    static_assert(std::size(ends) == platform::max_run_state_owners + 1);
    const outcome result = run([&] {
        for (void (*end)() : ends) platform::own_run_state({end, [] {}});
    });
    EXPECT_EQ(result.process_status, 1);
    EXPECT_EQ(result.stderr_lines,
              std::vector<std::string>{"the program failed: more than 4 libraries keep run state"});
}

// A window closed or lost while the program reports its failure ends the
// process with the failure's code, not the closing one.
TEST(program_end, a_window_closed_while_a_failure_is_reported_keeps_its_code) {
    const outcome result = run([] {
        // Closing at a pause alone gives status 2 and no exit code, as in the closed_at_pause case
        // above. Here the reported failure's status 1 wins.
        platform::failing_with(1);
        platform::read_line();  // no typed entry: the user closes the window here
    });
    EXPECT_FALSE(result.exit_code.has_value());
    EXPECT_EQ(result.process_status, 1);
}

// An ending may begin inside a call that holds the window's lock (a lost
// display met while a drawing call wakes the message loop): the status it
// ends with is read without that lock.
TEST(program_end_death, the_status_on_close_is_read_while_the_window_lock_is_held) {
    // EXPECT_EXIT runs this body in a child process, which holds the window's lock while asking
    // for the status. If that call waited for the lock, the alarm would kill the child after 5
    // seconds and the exit code check would fail. After reset the status is
    // closed_before_end_status.
    EXPECT_EXIT(
        {
            alarm(5);                 // a wait for the lock would never end: fail instead
            platform::core::reset();  // a program that has not ended
            const std::lock_guard held(platform::core::the_window().lock);
            _exit(platform::core::status_on_close());
        },
        ::testing::ExitedWithCode(platform::core::closed_before_end_status), "");
}

// Each case holds a name, a way to throw, and the stderr line expected after the program's name.
struct failure_case {
    const char* name;
    std::function<void()> throw_it;
    const char* line;  // on stderr, after the program's name
};

class program_failure : public ::testing::TestWithParam<failure_case> {};

// As the desktop program ends: no question, status 1, one line on stderr;
// what was drawn stays, and the next run starts as usual.
TEST_P(program_failure, ends_the_run_with_status_1_and_one_stderr_line) {
    // Nothing after the throw runs, and the text drawn before it stays. A following empty run must
    // end normally, with status 0, exit code 0 and only its own question.
    const failure_case c = GetParam();
    bool ran_after = false;
    const outcome result = run([&] {
        platform::write_text("b");
        c.throw_it();
        ran_after = true;
    });
    EXPECT_FALSE(ran_after);
    EXPECT_EQ(result.process_status, 1);
    EXPECT_EQ(result.stderr_lines, std::vector<std::string>{c.line});
    EXPECT_FALSE(result.exit_code.has_value());
    EXPECT_FALSE(result.window_closed);
    EXPECT_FALSE(result.answered_yes);
    EXPECT_TRUE(result.boxes.empty());
    ASSERT_FALSE(result.text_rows.empty());
    EXPECT_EQ(result.text_rows[0].substr(0, 2), "b ");

    const outcome next = run([] {});
    EXPECT_EQ(next.process_status, 0);
    EXPECT_TRUE(next.stderr_lines.empty());
    EXPECT_EQ(next.exit_code, 0);
    EXPECT_EQ(next.boxes.size(), 1u);
}

// For runtime_error the line carries what(). A non-std exception gets a fixed text. bad_alloc and
// system_error get the system's error text for their code, so the "opening" prefix never shows.
INSTANTIATE_TEST_SUITE_P(
    throws, program_failure,
    ::testing::Values(
        failure_case{"runtime_error", [] { throw std::runtime_error("no samples left"); },
                     "the program failed: no samples left"},
        failure_case{"not_an_std_exception", [] { throw 42; }, "the program failed: an exception of unknown type"},
        failure_case{"bad_alloc", [] { throw std::bad_alloc(); }, "the program failed: Cannot allocate memory"},
        failure_case{"system_error", [] { throw std::system_error(ENOENT, std::generic_category(), "opening"); },
                     "the program failed: No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(message_boxes, answers_are_scripted_and_recorded_before_the_question) {
    script input;
    input.box_answers = {box_answer::ok, box_answer::yes};
    box_answer seen = box_answer::no;
    // Answers are used in the order the boxes appear: ok for the error box, then yes for the end
    // question. The error request never sets an icon, yet it is recorded as an error icon.
    const outcome result = run(
        [&] {
            platform::box_request error;
            error.title = "run-time error ";
            error.text = "severe (24): end-of-file";
            seen = platform::message_box(error);
            platform::end_program(1);
        },
        input);
    EXPECT_EQ(seen, box_answer::ok);
    ASSERT_EQ(result.boxes.size(), 2u);
    EXPECT_EQ(result.boxes[0].request.title, "run-time error ");
    EXPECT_EQ(result.boxes[0].request.icon, box_icon::error);
    EXPECT_EQ(result.boxes[1].answer, box_answer::yes);
    EXPECT_EQ(result.process_status, 1);
}

TEST(clock, scripted_readings_come_in_order_then_the_real_clock) {
    script input;
    // Each reading holds hours, minutes, seconds and hundredths. The two scripted readings are
    // used first, and the third comes from the real clock, so only its ranges can be checked.
    input.clock = {{10, 59, 58, 70}, {11, 0, 3, 20}};
    std::vector<platform::time_of_day> readings;
    run(
        [&] {
            for (int i = 0; i < 3; ++i) readings.push_back(platform::get_time_of_day());
        },
        input);
    ASSERT_EQ(readings.size(), 3u);
    EXPECT_EQ(readings[0].seconds, 58);
    EXPECT_EQ(readings[1].hundredths, 20);
    EXPECT_GE(readings[2].hours, 0);
    EXPECT_LE(readings[2].hours, 23);
    EXPECT_GE(readings[2].hundredths, 0);
    EXPECT_LE(readings[2].hundredths, 99);
}

TEST(beep, counts_each_beep) {
    // Each beep call adds one to the count, so two calls must give 2.
    const outcome result = run([] {
        platform::beep();
        platform::beep();
    });
    EXPECT_EQ(result.beeps, 2);
}

}  // namespace
