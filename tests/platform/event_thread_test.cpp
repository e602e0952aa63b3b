// Keys and repaints from a second thread while the main routine draws and
// waits, as on the desktop. Meant for the thread sanitizer as much as for
// the result.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/core.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "window_helpers.h"

namespace {

TEST(event_thread, keys_and_repaints_from_another_thread) {
    std::atomic<bool> routine_done{false};
    std::atomic<long> repaints{0};
    // The second thread plays the desktop's event loop until the routine is done. On each turn it
    // asks for the picture and counts every non-empty frame as a repaint. It answers each waiting
    // pause with "ok" and Enter.
    std::thread event_loop([&] {
        while (!routine_done.load()) {
            platform::core::present_picture([&](const std::uint32_t* pixels, int width, int height) {
                if (pixels != nullptr && width > 0 && height > 0 && pixels[0] != 0xDEADBEEF) ++repaints;
            });
            if (platform::headless::pause_waiting()) platform::headless::type_now("ok\n");
            std::this_thread::yield();
        }
    });
    platform::headless::script input;
    input.keys_from_another_thread = true;
    const auto result = platform::headless::run(
        [&] {
            platform_test::square_viewport_window();
            platform::_setwindow(true, 0.0, 0.0, 1.0, 1.0);
            // Twenty thousand points keep the drawing busy while the other thread repaints, so the
            // thread sanitizer sees both sides touch the picture at once.
            for (int i = 0; i < 20000; ++i) platform::_setpixel_w(double(i % 100) / 100.0, 0.5);
            platform::write_text("start");
            platform::carriage_return();
            platform::line_feed();
            platform::read_line();
            platform::read_line();
            platform::write_text("end");
        },
        input);
    // This is set only after run returns, so the loop answers both pauses; joining before the
    // checks keeps the thread from outliving the run.
    routine_done = true;
    event_loop.join();
    EXPECT_EQ(result.pauses, 2);
    // Row 0 holds "start"; the two answers echo on rows 1 and 2, and "end" lands on row 3.
    EXPECT_EQ(result.text_rows[1].substr(0, 3), "ok ");
    EXPECT_EQ(result.text_rows[2].substr(0, 3), "ok ");
    EXPECT_EQ(result.text_rows[3].substr(0, 4), "end ");
    EXPECT_GT(repaints.load(), 0);
}

}  // namespace
