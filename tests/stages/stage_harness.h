// What the stage tests and the spectrum plot's tests share: a private
// working directory per test, the analyser's window set-up on a headless
// picture, and the spectrum plot's world-to-pixel mapping (the tests' own,
// world_pixel.h) for a picture 768 high.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "outcome_text.h"
#include "platform/headless.h"
#include "scratch_directory.h"
#include "world_pixel.h"

namespace stages_test {

// Each test runs in a fresh directory of its own, removed afterwards.
class working_directory_test : public ::testing::Test {
protected:
    scratch::working_directory directory;
};

// Runs the routine after the window set-up, on a 1024 x 768 picture; the
// typed entries answer the pauses.
platform::headless::outcome run_in_window(const std::function<void()>& routine,
                                          std::vector<std::string> typed = {"\n"});

using world_pixel::pixel;

// The pixel of a point of the spectrum plot (x -1.1..1.1, y -0.1..2.1)
// on the viewport 95..671 of a picture 768 high.
pixel spectrum_pixel(double x, double y);
bool in_viewport(pixel p);

// Channel c of the spectrum plot lies at x = c / 250 - 1.
double channel_x(int channel);

inline constexpr std::uint32_t black = 0x000000;
inline constexpr std::uint32_t white = 0xFFFFFF;
inline constexpr std::uint32_t red = 0x0000FF;
inline constexpr std::uint32_t green = 0x00FF00;

// Pixels that are not black inside the viewport.
int lit_pixels(const platform::headless::outcome& run);

}  // namespace stages_test
