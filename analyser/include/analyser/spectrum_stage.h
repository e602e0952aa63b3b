// The spectrum stage: channels 1 to 500 plotted with their tick marks and
// the zero line, and written to "sp.dat" one line per channel.
#pragma once
#include <cstdint>

#include "analyser/spectrum.h"

namespace analyser {

inline constexpr int spectrum_file_unit = 11;
inline constexpr char spectrum_file_name[] = "sp.dat";

// The largest count of channels 1 to 1,000, never below 1.0: every
// plotted height is divided by it.
float spectrum_scale(const spectrum& counts);

// World x of a channel: channel 1 at -0.996, channel 500 at 1.0.
double channel_position(int channel);

// Clears the window, draws the spectrum plot, writes and closes "sp.dat"
// and returns the spectrum total (the counts of channels 1 to 500). A file
// error ends the program inside the call.
std::int32_t plot_and_write_spectrum(const spectrum& counts);

}  // namespace analyser
