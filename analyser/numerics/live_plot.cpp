/*
 * Draws one column of the live plot at world x: four points, each set right after its colour, at
 * the zero line, the sample two places back, the amplitude estimate and the baseline estimate.
 */
#include "analyser/live_plot.h"

#include "platform/graphics.h"

namespace analyser {
namespace {

constexpr platform::colour light_grey = 0xF0F0F0;
constexpr platform::colour white = 0xFFFFFF;
constexpr platform::colour yellow = 0x00FFFF;
constexpr platform::colour magenta = 0xFF00FF;

}  // namespace

void live_plot::operator()(double x, float two_back, double amplitude, double baseline) const {
    platform::_setcolorrgb(light_grey);
    platform::_setpixel_w(x, 0.0);
    platform::_setcolorrgb(white);
    platform::_setpixel_w(x, double(two_back));
    platform::_setcolorrgb(yellow);
    platform::_setpixel_w(x, amplitude);
    platform::_setcolorrgb(magenta);
    platform::_setpixel_w(x, baseline);
}

}  // namespace analyser
