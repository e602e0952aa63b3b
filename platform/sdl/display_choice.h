// The display the window goes on, decided before SDL starts: an X display,
// never an off-screen or dummy stand-in that would leave the program
// running with nobody to see it, unless the user has chosen a video driver
// in SDL_VIDEODRIVER.
#pragma once
#include <string>

namespace platform::sdl {

// True when SDL may start its video. False with the reason when there is
// no X display to open: DISPLAY unset, or no server answering on it.
bool choose_display(std::string& failure);

}  // namespace platform::sdl
