/*
 * Draws the spectrum plot in world coordinates: a scale from the largest count, the count ticks in
 * a fixed column, then for each channel its count point, its tick and its zero-line point. Both
 * drawing routines leave white current, and draw_channel relies on that for channels that are not
 * a multiple of ten.
 */
#include "plotting/spectrum_plot.h"

#include "platform/graphics.h"
#include "runtime/palette.h"

namespace analyser {

namespace palette = runtime::palette;

namespace {

// A count above channel 500 still raises the scale and so flattens the plotted channels.
constexpr int scaled_channels = 1'000;  // the scale also sees unplotted channels
constexpr int highest_count_level = 500;

constexpr double count_tick_column = -1.0;  // where channel 0 would lie
constexpr double channel_tick_row = -0.025;
constexpr double zero_line = 0.0;

}  // namespace

float spectrum_scale(const spectrum& counts) {
    // Starting at 1.0 keeps an empty spectrum from dividing by zero; counts are held as float
    // here, so large ones may round.
    float scale = 1.0f;
    for (int c = 1; c <= scaled_channels; ++c)
        if (counts(c) > double(scale)) scale = float(counts(c));
    return scale;
}

// Channel 250 lands at 0.0; channel 0 would lie at -1.0, the count tick column.
double channel_position(int channel) { return double(channel) * 2.0 / 500.0 - 1.0; }

void set_spectrum_plot_window() {
    platform::_setwindow(true, -1.1, -0.1, 1.1, 2.1);
    platform::_setcolorrgb(palette::white);
}

void draw_count_ticks(float scale) {
    for (int k = 1; k <= highest_count_level; ++k) {
        // Only k = 10, 20, ..., 500 draw, which gives 50 ticks.
        if (k % 10 != 0) continue;
        platform::_setcolorrgb(palette::green);
        platform::_setpixel_w(count_tick_column, double(k) / double(scale));
    }
    platform::_setcolorrgb(palette::white);
}

void draw_channel(int channel, double count, float scale) {
    const bool tens = channel % 10 == 0;
    // Channel 200 is green and channel 210 is red; any other channel keeps the current white.
    if (tens) platform::_setcolorrgb(channel % 100 == 0 ? palette::green : palette::red);
    const double y = count / double(scale);
    const double x = channel_position(channel);
    platform::_setpixel_w(x, y);
    if (tens) platform::_setpixel_w(x, channel_tick_row);
    platform::_setcolorrgb(palette::white);
    platform::_setpixel_w(x, zero_line);
}

}  // namespace analyser
