// The window set-up both programs begin with: configure, read back (stop
// when that fails), square viewport, drawing colour white.
#pragma once

namespace runtime {

inline constexpr char window_title[] = " high resolution gamma spectrometry";

void set_up_window();

}  // namespace runtime
