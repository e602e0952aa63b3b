// The per-sample loop of the analyser: a two-state Kalman filter (pulse
// amplitude and baseline) running two samples behind a pulse detector,
// counting each closed pulse window's amplitude in the spectrum.
#pragma once
#include <cmath>
#include <cstdint>
#include <span>

#include "numerics/gain_table.h"
#include "numerics/pulse_count.h"
#include "numerics/pulse_model.h"
#include "numerics/pulse_shape_table.h"
#include "numerics/spectrum.h"

namespace analyser {

inline constexpr std::int32_t loop_samples = 1'000'000;

enum class detector_state : std::uint8_t { idle, start_pending, confirmed };

// Everything the loop carries from one sample to the next, at the values
// the run starts with.
struct pulse_filter_state {
    double amplitude = 1.0;          // amplitude estimate
    double baseline = double(0.2f);  // baseline estimate
    float current = 0.2f;            // sample history, as single
    float previous = 0.2f;
    float two_back = 0.2f;
    detector_state detector = detector_state::idle;
    std::int32_t position = 0;        // pulse window position
    float decay = 0.0f;               // pile-up decay factor
    float previous_amplitude = 0.0f;  // pulse amplitude of the last closed pulse window
};

// The drawing policy for runs without a program window: the live plot
// compiles away.
struct no_live_plot {
    void operator()(std::int32_t, float, double, double) const {}
};

class pulse_filter {
public:
    pulse_filter(const gain_table& gains, const pulse_shape_table& shape, float trigger_factor, float noise_sigma)
        : gains_(&gains), shape_(&shape), threshold_(double(trigger_factor) * double(noise_sigma)) {}

    pulse_filter_state state;

    // One sample of the loop. Plot is called for every sample with its
    // number i, the sample two places back and the two updated estimates;
    // which samples it draws, and where, is the plot's own business.
    template <class Plot>
    void step(std::int32_t i, double sample, spectrum& counts, const Plot& plot);

    // Samples 1..1,000,000 in order; sample k is samples[k - 1], and the
    // span holds at least loop_samples of them.
    template <class Plot>
    void run(std::span<const double> samples, spectrum& counts, const Plot& plot);

private:
    const gain_table* gains_;
    const pulse_shape_table* shape_;
    double threshold_;  // trigger factor x noise sigma
};

template <class Plot>
inline void pulse_filter::step(std::int32_t i, double sample, spectrum& counts, const Plot& plot) {
    pulse_filter_state& s = state;
    const pulse_shape_table& shape = *shape_;

    s.two_back = s.previous;
    s.previous = s.current;
    s.current = float(sample);

    // A start confirmed at the previous sample closes the running pulse
    // window; the new one begins at the sample that raised the start.
    if (s.detector == detector_state::confirmed) {
        s.detector = detector_state::idle;
        s.position = 0;
        const float amplitude = pulse_amplitude(s.amplitude, s.previous_amplitude, s.decay);
        s.previous_amplitude = amplitude;
        count_pulse(amplitude, counts);
    }

    s.decay = float(shape(s.position));
    const std::int32_t p = ++s.position;

    const double filter_prediction = s.amplitude * shape(p) + s.baseline;
    const float two_step_prediction = float(s.amplitude * shape(p + 2) + s.baseline);
    const double deviation = double(s.current) - double(two_step_prediction);

    // A pending start lives one sample: confirmed when this sample lies
    // strictly above its prediction, dropped otherwise.
    if (s.detector == detector_state::start_pending)
        s.detector = (p > 3 && deviation > 0.0) ? detector_state::confirmed : detector_state::idle;
    if (s.detector == detector_state::idle && p > 3 && std::fabs(deviation) > threshold_)
        s.detector = detector_state::start_pending;

    const double innovation = double(s.two_back) - filter_prediction;
    const double amplitude = innovation * gains_->g1(p) + s.amplitude;
    const double baseline = innovation * gains_->g2(p) + s.baseline;
    s.amplitude = amplitude;
    s.baseline = baseline;

    plot(i, s.two_back, s.amplitude, s.baseline);
}

template <class Plot>
inline void pulse_filter::run(std::span<const double> samples, spectrum& counts, const Plot& plot) {
    // A local copy lets the state live in registers for the whole run.
    pulse_filter filter = *this;
    const std::span<const double> loop_input = samples.first(std::size_t(loop_samples));
    for (std::int32_t i = 1; i <= loop_samples; ++i) filter.step(i, loop_input[std::size_t(i - 1)], counts, plot);
    state = filter.state;
}

}  // namespace analyser
