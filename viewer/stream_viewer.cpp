/*
 * run_viewer sets up the window, reads the whole file into stream and sets the world window. Then,
 * for each of the 100 pages, it draws the page, waits at a pause and clears the window.
 */
#include "viewer/stream_viewer.h"

#include <cstdint>

#include "platform/graphics.h"
#include "runtime/clear_window.h"
#include "runtime/palette.h"
#include "runtime/pause.h"
#include "runtime/window_setup.h"

namespace viewer {

namespace palette = runtime::palette;

void draw_page(const runtime::sample_stream& stream, int page) {
    const std::int32_t first = (page - 1) * page_size + 1;
    const std::int32_t last = page * page_size;
    for (std::int32_t i = first; i <= last; ++i) {
        const float k = float(i - (page - 1) * page_size);
        // k runs from 1 to 800, so x runs from 1/800 to 1, inside the world window's -0.1..1.1.
        const double x = double(k) / double(page_size);
        platform::_setcolorrgb(palette::light_grey);
        platform::_setpixel_w(x, 0.0);
        platform::_setcolorrgb(palette::white);
        // sample(i) takes the sample's number, so page 100 ends at i = 80,000.
        platform::_setpixel_w(x, stream.sample(i));
    }
}

void run_viewer(const char* file_name, runtime::sample_stream& stream) {
    runtime::set_up_window();
    runtime::read_sample_stream(file_name, stream);
    platform::_setwindow(true, -0.1, -0.7, 1.1, 5.1);
    for (int page = 1; page <= page_count; ++page) {
        draw_page(stream, page);
        runtime::pause();
        runtime::clear_window();
    }
}

}  // namespace viewer
