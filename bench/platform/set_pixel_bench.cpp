// Cost of one point: the live plot draws four per sample while it runs.
#include <benchmark/benchmark.h>

#include "platform/graphics.h"
#include "platform/headless.h"

namespace {

void set_up_live_plot() {
    platform::windowconfig record = platform::default_window_record();
    platform::_setwindowconfig(record);
    platform::_setviewport(95, 95, 671, 671);
    platform::_setwindow(true, -0.1, -0.1, 1.1, 5.1);
}

// Points inside the viewport: lock, mapping, one store.
void set_pixel_inside(benchmark::State& state) {
    platform::headless::run([&] {
        set_up_live_plot();
        double x = 0.0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(platform::_setpixel_w(x, 1.0));
            x += 0.001;
            if (x > 1.0) x = 0.0;
        }
    });
}
BENCHMARK(set_pixel_inside);

// Points outside the world window: mapped and refused.
void set_pixel_outside(benchmark::State& state) {
    platform::headless::run([&] {
        set_up_live_plot();
        for (auto _ : state) benchmark::DoNotOptimize(platform::_setpixel_w(0.5, 9.0));
    });
}
BENCHMARK(set_pixel_outside);

}  // namespace

BENCHMARK_MAIN();
