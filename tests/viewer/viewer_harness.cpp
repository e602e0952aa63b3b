/*
 * Builds the picture a page must give, compares two pictures pixel by pixel, and runs
 * viewer::run_viewer inside platform::headless on a 1024 x 768 window named murvat5. The fixture's
 * read_back stream receives the file, and each entry of typed_at_pause answers one pause in turn.
 */
#include "viewer_harness.h"

#include <cstdlib>
#include <fstream>

#include "viewer/stream_viewer.h"

namespace viewer_test {

picture expected_page(const std::function<int(int k)>& row_of) {
    // Row-major: pixel (column, row) sits at row x 1024 + column.
    picture pixels(std::size_t(picture_width) * picture_height, black);
    auto set = [&](int column, int row, std::uint32_t colour) {
        pixels[std::size_t(row) * picture_width + std::size_t(column)] = colour;
    };
    for (int k = 1; k <= 800; ++k) {
        set(column_of(k), zero_row, grey);
        if (const int row = row_of(k); row != not_drawn) set(column_of(k), row, white);
    }
    return pixels;
}

std::string first_difference(const picture& got, const picture& expected) {
    if (got.size() != expected.size()) return "picture sizes differ";
    for (std::size_t at = 0; at < got.size(); ++at)
        if (got[at] != expected[at]) {
            char text[96];
            // Index 1025, for example, reads as pixel (1, 1).
            std::snprintf(text, sizeof text, "pixel (%zu, %zu) is %06X, expected %06X", at % picture_width,
                          at / picture_width, unsigned(got[at]), unsigned(expected[at]));
            return text;
        }
    return {};
}

headless::outcome viewer_test::run_viewer_on(const char* file_name, int enters) {
    return run_viewer_on(file_name, std::vector<std::string>(std::size_t(enters), "\n"));
}

headless::outcome viewer_test::run_viewer_on(const char* file_name, std::vector<std::string> typed_at_pause) {
    headless::script script;
    script.width = picture_width;
    script.height = picture_height;
    script.program_name = "murvat5";
    script.typed_at_pause = std::move(typed_at_pause);
    runtime::sample_stream& stream = *read_back;
    return headless::run([file_name, &stream] { viewer::run_viewer(file_name, stream); }, script);
}

bool picture_black(const headless::outcome& run) {
    for (std::uint32_t pixel : run.picture)
        if (pixel != black) return false;
    return true;
}

}  // namespace viewer_test
