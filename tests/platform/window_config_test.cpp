// The window configuration record: defaults, title, the fields the
// platform fills and the bytes it leaves alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/headless.h"
#include "platform/text.h"
#include "window_helpers.h"

namespace {

using platform::windowconfig;
using platform::headless::run;
using platform::headless::script;

// " high resolution gamma spectrometry" is 35 characters and the 45 spaces pad it to exactly 80.
// That is the size of the title field, so the memcpy in titled_defaults never reads past the
// string's data, and the read-back can be compared as a whole.
const std::string program_title = std::string(" high resolution gamma spectrometry") + std::string(45, ' ');

// Both flags start false, so a callback that never ran looks the same as a call that failed.
struct read_back {
    bool set = false, got = false;
    windowconfig record{};
};

// Sets `asked`, then reads back into a record whose platform-filled and
// untouched bytes hold a marker, so that what the platform writes shows.
read_back set_and_get(const script& screen, windowconfig asked) {
    read_back result;
    run(
        [&] {
            result.set = platform::_setwindowconfig(asked);
            // The fill comes after the set, so the marker cannot change what was asked. Any byte
            // the get leaves unwritten still reads 0xA5 afterwards.
            std::memset(&result.record, 0xA5, sizeof result.record);
            result.got = platform::_getwindowconfig(result.record);
        },
        screen);
    return result;
}

windowconfig titled_defaults() {
    // The default record lets the platform derive the sizes from the scripted screen, as
    // defaults_from_minus_one checks.
    windowconfig record = platform::default_window_record();
    // The title is copied as a fixed 80-byte field with no terminator added.
    std::memcpy(record.title, program_title.data(), sizeof record.title);
    return record;
}

// The defaults on a 1366 x 768 screen give 170 columns (1366 / 8 = 170.75, truncated) and 48 rows
// (768 / 16). The font size packs 8 in its high half and 0x10 = 16 in its low half, the same cell
// divisors.
TEST(window_config, defaults_from_minus_one) {
    script screen;
    screen.width = 1366;
    screen.height = 768;
    const read_back r = set_and_get(screen, titled_defaults());
    ASSERT_TRUE(r.set);
    ASSERT_TRUE(r.got);
    EXPECT_EQ(r.record.pixel_width, 1366);
    EXPECT_EQ(r.record.pixel_height, 768);
    EXPECT_EQ(r.record.text_columns, 170);  // 1366 / 8
    EXPECT_EQ(r.record.text_rows, 48);
    EXPECT_EQ(r.record.colour_count, 256);
    EXPECT_EQ(r.record.font_size, 0x00080010);
    EXPECT_EQ(std::string(r.record.title, 80), program_title);
}

TEST(window_config, colour_count_is_the_displays_up_to_256) {
    // The colour count follows the display but is capped at 256: 16 stays 16, while 65536 gives
    // 256.
    for (auto [display, expected] : {std::pair{16, 16}, std::pair{256, 256}, std::pair{65536, 256}}) {
        script screen;
        screen.colour_count = display;
        EXPECT_EQ(set_and_get(screen, titled_defaults()).record.colour_count, expected) << display;
    }
}

TEST(window_config, platform_fills_its_fields_and_leaves_the_rest) {
    script screen;
    screen.bits_per_pixel = 24;
    const read_back r = set_and_get(screen, titled_defaults());
    // Viewing the record as bytes lets the test check offsets that no named field covers.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&r.record);
    EXPECT_EQ(r.record.bits_per_pixel, 24);
    // zero_word reads back 0 rather than the marker, so the platform writes it.
    EXPECT_EQ(r.record.zero_word, 0);
    EXPECT_NE(r.record.mode, std::int16_t(0xA5A5));  // written
    // The platform writes zeros into bytes 100 to 107, replacing the marker.
    for (int i = 100; i < 108; ++i) EXPECT_EQ(bytes[i], 0) << i;
    // Bytes 108 to 147 keep the marker, so the get writes nothing there.
    for (int i = 108; i < 148; ++i) EXPECT_EQ(bytes[i], 0xA5) << i;
}

TEST(window_config, title_keeps_all_80_characters) {
    windowconfig asked = titled_defaults();
    // The 'y' in the last byte shows that all 80 bytes round-trip and no terminator takes the last
    // place.
    std::memset(asked.title, 'x', sizeof asked.title);
    asked.title[79] = 'y';
    const read_back r = set_and_get(script{}, asked);
    EXPECT_EQ(std::string(r.record.title, 80), std::string(79, 'x') + "y");
    EXPECT_EQ(r.record.bits_per_pixel, 32);  // the field after the title is intact
}

TEST(window_config, no_window_fails_and_leaves_the_record) {
    script screen;
    screen.has_window = false;
    // The flags start true, so a false result proves each call returned false.
    bool set = true, got = true;
    windowconfig record = titled_defaults();
    // This copy is compared byte for byte at the end: a failed get must not touch the record.
    const windowconfig before = record;
    const auto result = run(
        [&] {
            set = platform::_setwindowconfig(record);
            got = platform::_getwindowconfig(record);
            platform::_setpixel_w(0.0, 0.0);  // no picture: nothing happens
            // Text output after the failed set must not end the run, as the exit code 0 below
            // shows.
            platform::write_text("stop");
        },
        screen);
    EXPECT_FALSE(set);
    EXPECT_FALSE(got);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    EXPECT_EQ(result.exit_code, 0);
}

TEST(window_config, a_value_that_would_need_adjusting_is_refused_and_nothing_applied) {
    bool refused_set = true;
    // The record starts zeroed, so a get that wrote nothing would fail the 1024 check.
    windowconfig after{};
    run([&] {
        windowconfig record = titled_defaults();
        // The first set applies the defaults, giving 1024 pixels and 1024 / 8 = 128 columns on the
        // default script.
        platform::_setwindowconfig(record);
        windowconfig odd = titled_defaults();
        odd.pixel_width = 640;
        odd.text_columns = 99;  // 640 / 8 is 80
        refused_set = platform::_setwindowconfig(odd);
        // Reading back shows the earlier 1024 x 128 configuration is still in force after the
        // refusal.
        platform::_getwindowconfig(after);
    });
    EXPECT_FALSE(refused_set);
    EXPECT_EQ(after.pixel_width, 1024);
    EXPECT_EQ(after.text_columns, 128);
}

TEST(window_config, explicit_size_with_matching_fields_is_applied) {
    windowconfig asked = titled_defaults();
    asked.pixel_width = 640;
    asked.pixel_height = 480;
    // 640 / 8 = 80 columns and 480 / 16 = 30 rows agree with the pixel size, so the set is
    // accepted as asked.
    asked.text_columns = 80;
    asked.text_rows = 30;
    const read_back r = set_and_get(script{}, asked);
    EXPECT_TRUE(r.set);
    EXPECT_EQ(r.record.pixel_width, 640);
    EXPECT_EQ(r.record.pixel_height, 480);
}

}  // namespace
