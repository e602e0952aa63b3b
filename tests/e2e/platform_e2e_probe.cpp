// A small program on the desktop back end for the end-to-end test: sets the
// window up as the programs do, writes a line, draws four points in
// known colours, pauses once and ends with the exit code the test asks for
// (PROBE_EXIT_CODE, default 0). With PROBE_NO_WINDOW set it ends at once,
// before showing any window; with PROBE_ERROR_BOX set it reports an error
// in a box after its pause; with PROBE_THROW set it throws
// std::runtime_error("probe failure") once its picture is drawn.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/graphics.h"
#include "platform/message_box.h"
#include "platform/program.h"
#include "platform/text.h"

void program_main() {
    using namespace platform;
    const char* code = std::getenv("PROBE_EXIT_CODE");
    const int exit_code = code != nullptr ? std::atoi(code) : 0;
    if (std::getenv("PROBE_NO_WINDOW") != nullptr) end_program(exit_code);

    windowconfig config = default_window_record(" high resolution gamma spectrometry");
    _setwindowconfig(config);
    if (!_getwindowconfig(config)) {
        std::puts("no window");
        end_program(9);
    }
    const int m = config.pixel_height - 1;
    _setviewport(std::int16_t(m / 8), std::int16_t(m / 8), std::int16_t(7 * m / 8), std::int16_t(7 * m / 8));
    _setwindow(true, -0.1, -0.1, 1.1, 5.1);

    write_text("probe");
    carriage_return();

    _setcolorrgb(0xFFFFFF);
    _setpixel_w(0.0, 0.0);
    _setcolorrgb(0x00FFFF);  // yellow
    _setpixel_w(0.5, 1.0);
    _setcolorrgb(0x0000FF);  // red
    _setpixel_w(-0.1, -0.1);
    _setcolorrgb(0x00FF00);  // green
    _setpixel_w(1.1, 5.1);
    if (std::getenv("PROBE_THROW") != nullptr) throw std::runtime_error("probe failure");

    line_feed();
    std::printf("pause %dx%d\n", config.pixel_width, config.pixel_height);
    std::fflush(stdout);
    read_line();
    std::puts("pause ended");
    std::fflush(stdout);
    if (std::getenv("PROBE_ERROR_BOX") != nullptr)
        message_box({"probe run-time error ", "probe: severe (24): end-of-file during read, unit 1, file probe.dat",
                     box_icon::error, box_buttons::ok, box_answer::ok});
    end_program(exit_code);
}
