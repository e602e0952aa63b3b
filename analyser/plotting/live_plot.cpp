/*
 * Sets the live plot's world window and draws one sample's four points in the palette colours.
 */
#include "plotting/live_plot.h"

#include "platform/graphics.h"
#include "runtime/palette.h"

namespace analyser {

namespace palette = runtime::palette;

void set_live_plot_window() { platform::_setwindow(true, -0.1, -0.1, 1.1, 5.1); }

// Each point takes the colour set just before it; nothing resets the colour afterwards, so magenta
// is left current when the call returns.
void live_plot::draw(double x, float two_back, double amplitude, double baseline) {
    platform::_setcolorrgb(palette::light_grey);
    platform::_setpixel_w(x, 0.0);
    platform::_setcolorrgb(palette::white);
    platform::_setpixel_w(x, double(two_back));
    platform::_setcolorrgb(palette::yellow);
    platform::_setpixel_w(x, amplitude);
    platform::_setcolorrgb(palette::magenta);
    platform::_setpixel_w(x, baseline);
}

}  // namespace analyser
