// The pause's line input: editing, echo, refused keys and where the text
// position ends.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/core.h"
#include "platform/headless.h"
#include "platform/text.h"

namespace {

using platform::headless::outcome;
using platform::headless::run;
using platform::headless::script;

// Entries are typed in order while pauses wait. An entry without Enter does not end a line, so
// entries need not match pauses one for one. The width sets the 8-pixel columns: 1024 gives 128,
// 64 gives 8.
script typing(std::vector<std::string> entries, int width = 1024) {
    script s;
    s.width = width;
    s.height = 768;
    s.typed_at_pause = std::move(entries);
    return s;
}

// One pause, then "Z" at the text position it leaves.
outcome pause_then_mark(const script& input) {
    return run(
        [] {
            platform::read_line();
            platform::write_text("Z");
        },
        input);
}

TEST(line_input, keys_typed_before_the_pauses_picture_shows_are_refused) {
    script input = typing({"ok\n", "\n"});
    // "x" and Enter come before each pause's picture is shown and are refused. The second pause
    // therefore gets only the scripted Enter and leaves row 1 blank.
    input.typed_ahead_of_each_picture = "x\n";
    const outcome result = run(
        [] {
            platform::read_line();
            platform::read_line();
            platform::write_text("Z");
        },
        input);
    EXPECT_EQ(result.pauses, 2);
    EXPECT_EQ(result.beeps, 4);  // "x" and Enter at each of the two pauses
    EXPECT_EQ(result.text_rows[0].substr(0, 3), "ok ");
    EXPECT_EQ(result.text_rows[1].substr(0, 2), "  ");
    EXPECT_EQ(result.text_rows[2][0], 'Z');
}

TEST(line_input, the_129th_character_is_refused_with_a_beep) {
    // At width 1024, 128 characters fill row 0 exactly. The 129th beeps and is dropped, and Enter
    // moves to row 1 for the "Z".
    const outcome result = pause_then_mark(typing({std::string(129, 'a') + "\n"}));
    EXPECT_EQ(result.beeps, 1);
    EXPECT_EQ(result.pauses, 1);
    EXPECT_EQ(result.text_rows[0], std::string(128, 'a'));
    EXPECT_EQ(result.text_rows[1], "Z" + std::string(127, ' '));
}

TEST(line_input, backspace_erases_and_does_nothing_on_an_empty_line) {
    // The first two backspaces meet an empty line and neither erase nor beep. "ab" then a
    // backspace leaves "a", and the 'b' cell's pixels (x 8 to 15, y 0 to 15) must be black again.
    const outcome result = pause_then_mark(typing({"\b\bab\b\n"}));
    EXPECT_EQ(result.beeps, 0);
    EXPECT_EQ(result.text_rows[0].substr(0, 3), "a  ");
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) EXPECT_EQ(result.pixel(x, y), 0u);  // the erased 'b'
    EXPECT_EQ(result.text_rows[1][0], 'Z');
}

TEST(line_input, backspace_goes_back_over_a_wrapped_row) {
    // 8 columns: "abcdefgh" fills row 1, "i" wraps to row 2.
    script input = typing({"abcdefghi\b\b\n"}, 64);
    // The first backspace erases 'i' on the wrapped row and the second goes back to erase 'h'.
    // Enter then moves just one row below the first.
    const outcome result = pause_then_mark(input);
    EXPECT_EQ(result.text_rows[0], "abcdefg ");
    EXPECT_EQ(result.text_rows[1], "Z       ");  // the line ended on row 1
}

TEST(line_input, tab_appends_eight_blanks) {
    // The Tab's eight blanks put 'q' in column 9, with no beep.
    const outcome result = pause_then_mark(typing({"\tq\n"}));
    EXPECT_EQ(result.text_rows[0].substr(0, 10), "        q ");
    EXPECT_EQ(result.beeps, 0);
}

TEST(line_input, tab_stops_at_126_with_a_beep) {
    // 120 + 6 blanks (beep), a second Tab only beeps, two characters reach
    // 128 and the next is refused.
    const outcome result = pause_then_mark(typing({std::string(120, 'a') + "\t\txyz\n"}));
    EXPECT_EQ(result.beeps, 3);
    EXPECT_EQ(result.text_rows[0], std::string(120, 'a') + std::string(6, ' ') + "xy");
}

TEST(line_input, keys_with_no_pause_waiting_beep_and_are_lost) {
    const outcome result = run(
        [] {
            // No pause is waiting yet, so all four keys of "abc" and Enter beep and are lost. The
            // later pause sees only the scripted "x".
            platform::headless::type_now("abc\n");
            platform::read_line();
            platform::write_text("Z");
        },
        typing({"x\n"}));
    EXPECT_EQ(result.beeps, 4);
    EXPECT_EQ(result.pauses, 1);
    EXPECT_EQ(result.text_rows[0].substr(0, 2), "x ");
    EXPECT_EQ(result.text_rows[1].substr(0, 2), "Z ");
}

TEST(line_input, keys_after_enter_do_not_reach_the_next_pause) {
    // "a" and Enter end the first pause. "bc" arrives before the second pause waits, so its two
    // keys beep and are lost, and the second line shows only "d".
    const outcome result = run(
        [] {
            platform::read_line();
            platform::read_line();
        },
        typing({"a\nbc", "d\n"}));
    EXPECT_EQ(result.beeps, 2);
    EXPECT_EQ(result.pauses, 2);
    EXPECT_EQ(result.text_rows[0].substr(0, 2), "a ");
    EXPECT_EQ(result.text_rows[1].substr(0, 2), "d ");
}

TEST(line_input, a_line_may_come_in_several_entries) {
    // "ab" without Enter leaves the pause waiting, so the two entries make the single line "abc".
    const outcome result = pause_then_mark(typing({"ab", "c\n"}));
    EXPECT_EQ(result.pauses, 1);
    EXPECT_EQ(result.text_rows[0].substr(0, 4), "abc ");
}

TEST(line_input, echo_starts_at_the_text_position_and_enter_moves_to_the_row_below) {
    // "hi" echoes where the line feed after "start" left the position. Its Enter moves to row 2
    // for "next". The pause that gets only Enter echoes after "next" and moves to row 3 for
    // "last".
    const outcome result = run(
        [] {
            platform::write_text("start");
            platform::carriage_return();
            platform::line_feed();
            platform::read_line();
            platform::write_text("next");
            platform::read_line();  // Enter alone
            platform::write_text("last");
        },
        typing({"hi\n", "\n"}));
    EXPECT_EQ(result.text_rows[0].substr(0, 6), "start ");
    EXPECT_EQ(result.text_rows[1].substr(0, 3), "hi ");
    EXPECT_EQ(result.text_rows[2].substr(0, 5), "next ");
    EXPECT_EQ(result.text_rows[3].substr(0, 5), "last ");
}

TEST(line_input, other_control_keys_do_nothing) {
    // Escape, Delete and Ctrl-A echo nothing and do not beep, leaving "ab".
    const outcome result = pause_then_mark(typing({std::string("a\x1b\x7f\x01") + "b\n"}));
    EXPECT_EQ(result.beeps, 0);
    EXPECT_EQ(result.text_rows[0].substr(0, 3), "ab ");
}

// An arrow or a function key typed in the window: refused with a beep like
// any key while no pause waits, of no effect (and silent) during a pause.
TEST(line_input, a_key_that_makes_no_character_beeps_only_outside_a_pause) {
    std::thread keyboard;
    script input;
    input.keys_from_another_thread = true;
    const outcome result = run(
        [&] {
            // The no-character key sent before any pause waits is the single beep expected. The
            // thread's keys start only once the pause waits, so the no-character key between 'a'
            // and 'b' falls inside the pause and stays silent.
            platform::core::deliver_key(platform::core::key_no_character);
            keyboard = std::thread([] {
                while (!platform::headless::pause_waiting()) std::this_thread::yield();
                platform::core::deliver_key('a');
                platform::core::deliver_key(platform::core::key_no_character);
                platform::core::deliver_key('b');
                platform::core::deliver_key(platform::core::key_enter);
            });
            platform::read_line();
            platform::write_text("Z");
        },
        input);
    // The keyboard thread may still be running after its last key, so it is joined before the
    // result is checked.
    keyboard.join();
    EXPECT_EQ(result.beeps, 1);
    EXPECT_EQ(result.pauses, 1);
    EXPECT_EQ(result.text_rows[0].substr(0, 3), "ab ");
    EXPECT_EQ(result.text_rows[1].substr(0, 2), "Z ");
}

}  // namespace
