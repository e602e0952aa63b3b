// The spectrum plot: channels 1 to 500 across, each count over the scale
// up, with count ticks, channel ticks and the zero line.
#pragma once

#include "numerics/spectrum.h"

namespace analyser {

// The largest count of channels 1 to 1,000, never below 1.0: every
// plotted height is divided by it.
float spectrum_scale(const spectrum& counts);

// World x of a channel: channel 1 at -0.996, channel 500 at 1.0.
double channel_position(int channel);

// The spectrum plot's world window (x -1.1 to 1.1, y -0.1 to 2.1 up),
// drawing in white.
void set_spectrum_plot_window();

// A green tick at every tenth count level 10 to 500 over the scale, in the
// column where channel 0 would lie; drawing in white after.
void draw_count_ticks(float scale);

// One channel: its count over the scale, a tick below the zero line at
// every tenth channel (green at every hundredth, red otherwise; the point
// itself in that colour too), then the channel's zero-line point in white.
void draw_channel(int channel, double count, float scale);

}  // namespace analyser
