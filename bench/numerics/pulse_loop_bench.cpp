// The per-sample loop over a generated 1,000,000-sample stream: without
// drawing, with the live plot drawn into a headless picture, and the floor
// set by the amplitude estimate's dependent chain alone. One iteration is
// one run of 1,000,000 samples.
#include <benchmark/benchmark.h>

#include <memory>

#include "numerics/pulse_filter.h"
#include "platform/headless.h"
#include "plotting/live_plot.h"
#include "runtime/window_setup.h"
#include "tools/stream_generator.h"

namespace {

struct inputs {
    analyser::gain_table gains;
    analyser::pulse_shape_table shape;
    runtime::sample_stream stream;
    analyser::spectrum counts;
};

inputs& shared_inputs() {
    static const std::unique_ptr<inputs> made = [] {
        auto in = std::make_unique<inputs>();
        analyser::build_gain_table(in->gains);
        analyser::build_pulse_shape_table(in->shape);
        tools::generate_stream({}, in->stream);
        return in;
    }();
    return *made;
}

template <class Plot>
void run_loops(benchmark::State& state, const Plot& plot) {
    inputs& in = shared_inputs();
    for (auto _ : state) {
        analyser::pulse_filter filter{in.gains, in.shape, 3.5f, in.stream.sigr};
        filter.run(in.stream.samples, in.counts, plot);
        benchmark::DoNotOptimize(filter.state);
        benchmark::ClobberMemory();
    }
}

void loop_without_drawing(benchmark::State& state) { run_loops(state, analyser::no_live_plot{}); }

// The benchmark's iterations run inside a headless program run, on its
// main routine's thread, after the live plot's window set-up.
void loop_with_live_plot(benchmark::State& state) {
    shared_inputs();
    platform::headless::script input;
    input.box_answers = {platform::box_answer::yes};
    platform::headless::run(
        [&] {
            runtime::set_up_window();
            analyser::set_live_plot_window();
            run_loops(state, analyser::live_plot{});
        },
        input);
}

// Only the amplitude estimate's chain: prediction (multiply, add),
// innovation (subtract), update (multiply, add), at the same positions a
// never-restarting pulse window would read.
void amplitude_chain_floor(benchmark::State& state) {
    inputs& in = shared_inputs();
    for (auto _ : state) {
        double amplitude = 1.0;
        const double baseline = double(0.2f);
        for (std::int32_t i = 1; i <= analyser::loop_samples; ++i) {
            const double two_back = double(float(in.stream.sample(i)));
            const double prediction = amplitude * in.shape(i) + baseline;
            amplitude = (two_back - prediction) * in.gains.g1(i) + amplitude;
        }
        benchmark::DoNotOptimize(amplitude);
    }
}

}  // namespace

BENCHMARK(loop_without_drawing)->Unit(benchmark::kMillisecond);
BENCHMARK(loop_with_live_plot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(amplitude_chain_floor)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
