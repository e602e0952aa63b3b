/*
 * Configures the window from defaults, stops if the read-back fails, then sets a square viewport
 * and white drawing colour.
 */
#include "runtime/window_setup.h"

#include <cstdint>

#include "platform/graphics.h"
#include "runtime/palette.h"
#include "runtime/run_end.h"
#include "runtime_state.h"

namespace runtime {

void set_up_window() {
    platform::windowconfig& window_record = the_runtime().window_record;
    window_record = platform::default_window_record(window_title);

    platform::_setwindowconfig(window_record);
    if (!platform::_getwindowconfig(window_record)) stop();

    // With pixel_height 480, m is 479, so the viewport runs from 59 to 419 on both axes.
    const std::int32_t m = std::int32_t(window_record.pixel_height) - 1;
    const auto low = std::int16_t(m / 8);
    const auto high = std::int16_t(7 * m / 8);
    platform::_setviewport(low, low, high, high);
    platform::_setcolorrgb(palette::white);
}

}  // namespace runtime
