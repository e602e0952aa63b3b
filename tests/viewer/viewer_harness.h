// What the viewer tests share: a private working directory per test,
// streams written as files, the viewer run on a 1024 x 768 picture, and
// the picture a page must give, worked out from the page's world window.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "outcome_text.h"
#include "platform/headless.h"
#include "runtime/sample_stream.h"
#include "scratch_directory.h"
#include "stream_fixture.h"

namespace viewer_test {

namespace headless = platform::headless;

inline constexpr int picture_width = 1024;
inline constexpr int picture_height = 768;

inline constexpr std::uint32_t black = 0x000000;
inline constexpr std::uint32_t grey = 0xF0F0F0;
inline constexpr std::uint32_t white = 0xFFFFFF;

// On a picture 768 high the viewport is 95..671 both ways; the world window
// x -0.1..1.1, y -0.7..5.1 gives 480 columns per unit of x and 576/5.8 rows
// per unit of y. Rows of some values, v = (y + 0.7) x 576 / 5.8 rounded:
inline constexpr int row_of_5_1 = 95;    // v = 576
inline constexpr int row_of_3_0 = 304;   // v = 367.45
inline constexpr int row_of_2_0 = 403;   // v = 268.14
inline constexpr int row_of_1_0 = 502;   // v = 168.83
inline constexpr int zero_row = 601;     // v = 69.52
inline constexpr int row_of_m0_7 = 671;  // v = 0
inline constexpr int not_drawn = -1;

// Half a pixel row in world units.
inline constexpr double half_row = 0.5 * 5.8 / 576.0;

// The column of position k of a page: u = (k/800 + 0.1) x 480 = 0.6 k + 48,
// never a tie, so the column is 95 + 48 + round(0.6 k).
constexpr int column_of(int k) { return 143 + (6 * k + 5) / 10; }

using picture = std::vector<std::uint32_t>;

// The picture of one page: for k = 1..800 the grey zero-line point, then
// the white sample point on row_of(k) (or none), later points covering
// earlier ones; black elsewhere.
picture expected_page(const std::function<int(int k)>& row_of);

// The first pixel where two pictures differ, as text; empty when none.
std::string first_difference(const picture& got, const picture& expected);

class viewer_test : public ::testing::Test {
protected:
    // Runs the viewer as murvat2e and murvat5 do on the named file, with
    // `enters` Enters for its pauses; at the pause after them the user
    // closes the window, so the picture is that page's.
    headless::outcome run_viewer_on(const char* file_name, int enters);
    // The same with the keys typed at each pause given entry by entry.
    headless::outcome run_viewer_on(const char* file_name, std::vector<std::string> typed_at_pause);

    scratch::working_directory directory;
    std::unique_ptr<runtime::sample_stream> read_back = std::make_unique<runtime::sample_stream>();
};

using scratch::write_file;
using stream_fixture::constant_stream;
using stream_fixture::write_stream;

bool picture_black(const headless::outcome& run);

inline constexpr char viewer_stream_file[] = "datatok5.dat";

}  // namespace viewer_test
