#include "runtime/window_setup.h"

#include <cstdint>
#include <cstring>

#include "platform/graphics.h"
#include "runtime/palette.h"
#include "runtime/run_end.h"
#include "runtime_state.h"

namespace runtime {

void set_up_window() {
    platform::windowconfig& window_record = state.window_record;
    window_record = platform::windowconfig{};
    window_record.pixel_width = -1;
    window_record.pixel_height = -1;
    window_record.text_columns = -1;
    window_record.text_rows = -1;
    window_record.colour_count = -1;
    window_record.font_size = -1;
    // All 80 characters: the title and blanks, no terminating zero.
    std::memset(window_record.title, ' ', sizeof window_record.title);
    std::memcpy(window_record.title, window_title, sizeof window_title - 1);

    platform::_setwindowconfig(window_record);
    if (!platform::_getwindowconfig(window_record)) stop();

    const std::int32_t m = std::int32_t(window_record.pixel_height) - 1;
    const auto low = std::int16_t(m / 8);
    const auto high = std::int16_t(7 * m / 8);
    platform::_setviewport(low, low, high, high);
    platform::_setcolorrgb(palette::white);
}

}  // namespace runtime
