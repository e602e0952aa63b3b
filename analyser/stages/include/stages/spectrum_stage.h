// The spectrum stage: channels 1 to 500 plotted with their tick marks and
// the zero line, and written to "sp.dat" one line per channel.
#pragma once
#include <cstdint>

#include "numerics/spectrum.h"

namespace analyser {

inline constexpr int spectrum_file_unit = 11;
inline constexpr char spectrum_file_name[] = "sp.dat";

// Clears the window, draws the spectrum plot, writes and closes "sp.dat"
// and returns the spectrum total (the counts of channels 1 to 500). A file
// error ends the program inside the call.
std::int32_t plot_and_write_spectrum(const spectrum& counts);

}  // namespace analyser
