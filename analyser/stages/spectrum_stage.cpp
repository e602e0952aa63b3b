#include "analyser/spectrum_stage.h"

#include "runtime/output_file.h"
#include "runtime/run_end.h"
#include "platform/graphics.h"

namespace analyser {

namespace {

constexpr platform::colour white = 0xFFFFFF;
constexpr platform::colour red = 0x0000FF;
constexpr platform::colour green = 0x00FF00;

constexpr int scaled_channels = 1'000;  // the scale also sees unplotted channels
constexpr int plotted_channels = 500;
constexpr int highest_count_level = 500;

constexpr double count_tick_column = -1.0;  // where channel 0 would lie
constexpr double channel_tick_row = -0.025;
constexpr double zero_line = 0.0;

}  // namespace

float spectrum_scale(const spectrum& counts) {
    float scale = 1.0f;
    for (int c = 1; c <= scaled_channels; ++c)
        if (counts(c) > double(scale)) scale = float(counts(c));
    return scale;
}

double channel_position(int channel) {
    return double(channel) * 2.0 / 500.0 - 1.0;
}

std::int32_t plot_and_write_spectrum(const spectrum& counts) {
    platform::_setwindow(true, -1.1, -0.1, 1.1, 2.1);
    platform::_setcolorrgb(white);
    runtime::clear_window();

    const float scale = spectrum_scale(counts);

    for (int k = 1; k <= highest_count_level; ++k) {
        if (k % 10 != 0) continue;
        platform::_setcolorrgb(green);
        platform::_setpixel_w(count_tick_column, double(k) / double(scale));
    }
    platform::_setcolorrgb(white);

    runtime::output_file file;
    std::int32_t total = 0;
    for (int c = 1; c <= plotted_channels; ++c) {
        const bool tens = c % 10 == 0;
        if (tens) platform::_setcolorrgb(c % 100 == 0 ? green : red);
        const double y = counts(c) / double(scale);
        const double x = channel_position(c);
        platform::_setpixel_w(x, y);
        if (tens) platform::_setpixel_w(x, channel_tick_row);
        platform::_setcolorrgb(white);
        platform::_setpixel_w(x, zero_line);

        total = std::int32_t(double(total) + counts(c));

        // Opened only now, so that a failed open leaves channel 1 drawn.
        if (c == 1) runtime::open_output_file(file, spectrum_file_unit, spectrum_file_name);
        runtime::write_file_line(file, {std::int32_t(c), counts(c)});
    }
    runtime::close_output_file(file);
    return total;
}

}  // namespace analyser
