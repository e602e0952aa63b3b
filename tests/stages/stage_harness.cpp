/*
 * Shares setup between the stage tests. run_in_window wraps a routine in runtime::set_up_window
 * and runs both on a headless 1024 x 768 script. The pixel helpers map spectrum plot points
 * through world_pixel with a square viewport from 95 to 671.
 */
#include "stage_harness.h"

#include "platform/graphics.h"
#include "runtime/window_setup.h"

namespace stages_test {

platform::headless::outcome run_in_window(const std::function<void()>& routine, std::vector<std::string> typed) {
    platform::headless::script script;
    script.width = 1024;
    script.height = 768;
    script.program_name = "vostran05";
    script.typed_at_pause = std::move(typed);
    return platform::headless::run(
        [&] {
            runtime::set_up_window();
            routine();
        },
        script);
}

namespace {

constexpr int viewport_low = 95;
constexpr int viewport_high = 671;
// 576 pixels span 2.2 world units both ways, about 261.8 pixels a unit.
constexpr world_pixel::view spectrum_view{viewport_low, viewport_high, -1.1, -0.1, 1.1, 2.1};

}  // namespace

// Channel 1 lies at x = -0.996, so its column is 95 + round(0.104 x 261.8) = 95 + 27 = 122.
pixel spectrum_pixel(double x, double y) { return world_pixel::of(spectrum_view, x, y); }

bool in_viewport(pixel p) {
    return p.column >= viewport_low && p.column <= viewport_high && p.row >= viewport_low && p.row <= viewport_high;
}

// Channel 0 lies at -1, channel 250 at 0 and channel 500 at 1.
double channel_x(int channel) { return channel / 250.0 - 1.0; }

// Scans the viewport square with both bounds included, 577 x 577 pixels.
int lit_pixels(const platform::headless::outcome& run) {
    int lit = 0;
    for (int row = viewport_low; row <= viewport_high; ++row)
        for (int column = viewport_low; column <= viewport_high; ++column)
            if (run.pixel(column, row) != black) ++lit;
    return lit;
}

}  // namespace stages_test
