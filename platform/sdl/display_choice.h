// The display the window goes on, decided before SDL starts: an X display,
// never an off-screen or dummy stand-in that would leave the program
// running with nobody to see it, unless the user has chosen a video driver
// in SDL_VIDEODRIVER.
#pragma once
#include <string>

namespace platform::sdl {

// True when SDL may start its video. False with the reason when there is
// no X display to name: DISPLAY unset.
bool choose_display(std::string& failure);

// After SDL's video failed to start: the reason when the X display does
// not open (no server answering, or no descriptor or memory left for the
// connection), naming the display; empty when it opens, or when the user
// chose another video driver.
std::string unopened_display();

}  // namespace platform::sdl
