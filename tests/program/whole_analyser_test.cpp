// The whole analyser on a generated stream: a few pulses of known
// amplitude, far apart, on a quiet baseline. Checked against what the
// pulses must give: each counted in the channel of its amplitude x 100,
// "sp.dat" holding those counts, and the report summing them up.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "program_harness.h"
#include "tools/stream_generator.h"

namespace program_test {
namespace {

struct placed_pulse {
    int sample;        // where it rises
    double amplitude;  // its first sample above the baseline
};

// Far apart (each decays to nothing long before the next), amplitudes in
// the middle of their channels. The last pulse's window is still running
// when the loop ends, so it is never counted.
const std::vector<placed_pulse> pulses = {
    {20'000, 0.755}, {170'000, 1.005}, {320'000, 1.255}, {470'000, 2.255}, {620'000, 3.335}, {770'000, 0.505},
};

// Generated baseline and noise; the pulses added on top with the decay
// time of 30 samples the analyser assumes.
std::unique_ptr<runtime::sample_stream> stream_with_pulses() {
    auto stream = std::make_unique<runtime::sample_stream>();
    tools::stream_settings settings;
    settings.seed = 7;
    settings.amplitudes.clear();  // noise only: the pulses go where we put them
    settings.sigma = 0.001f;
    settings.baseline = 0.2;
    tools::generate_stream(settings, *stream);
    for (const placed_pulse& pulse : pulses)
        for (int k = pulse.sample; k < pulse.sample + 3'000; ++k)
            stream->samples[std::size_t(k - 1)] += pulse.amplitude * std::exp(-double(k - pulse.sample) / 30.0);
    // The detector's threshold is 3.5 x this header sigma: ten times the
    // true noise, so that only the placed pulses raise a start.
    stream->sigr = 0.01f;
    stream->npuls = std::int32_t(pulses.size());
    return stream;
}

// Channel -> count, read back from "sp.dat"; every line checked for its
// exact layout on the way.
std::map<int, double> read_spectrum_file(const std::string& bytes) {
    std::map<int, double> nonzero;
    EXPECT_EQ(bytes.size(), 19'500u);
    if (bytes.size() != 19'500u) return nonzero;
    for (int channel = 1; channel <= 500; ++channel) {
        const std::string line = bytes.substr(std::size_t(channel - 1) * 39, 39);
        int read_channel = 0;
        double count = -1.0;
        EXPECT_EQ(std::sscanf(line.c_str(), "%d %lf", &read_channel, &count), 2) << line;
        EXPECT_EQ(read_channel, channel);
        char expected[64];
        if (count == 0.0) std::snprintf(expected, sizeof expected, "%12d   0.000000000000000E+000\r\n", channel);
        else std::snprintf(expected, sizeof expected, "%12d%25.15f\r\n", channel, count);
        EXPECT_EQ(line, expected);
        if (count != 0.0) nonzero[channel] = count;
    }
    return nonzero;
}

using whole_analyser = analyser_test;

TEST_F(whole_analyser, counts_each_placed_pulse_in_the_channel_of_its_amplitude) {
    write_stream("datatok05.dat", *stream_with_pulses());
    headless::script script;
    script.typed_at_pause = {"\n", "\n", "\n"};
    const headless::outcome got = run_analyser(script);

    EXPECT_EQ(got.exit_code, 0);
    EXPECT_EQ(got.pauses, 3);
    EXPECT_EQ(got.beeps, 0);
    ASSERT_EQ(got.boxes.size(), 1u);
    EXPECT_EQ(got.boxes[0].request.title, "vostran05");
    EXPECT_EQ(got.boxes[0].request.text, end_question_ok);

    const std::map<int, double> counts = read_spectrum_file(read_file("sp.dat"));
    double total = 0.0;
    for (const auto& [channel, count] : counts) total += count;
    const int counted = int(pulses.size()) - 1;
    EXPECT_EQ(total, double(counted));
    for (int j = 0; j < counted; ++j) {
        const int channel = int(std::floor(100.0 * pulses[std::size_t(j)].amplitude));
        double near = 0.0;
        for (int c = channel - 2; c <= channel + 2; ++c)
            if (auto found = counts.find(c); found != counts.end()) near += found->second;
        EXPECT_EQ(near, 1.0) << "pulse of amplitude " << pulses[std::size_t(j)].amplitude;
    }

    // Three of the counted pulses lie in the peak, channels 50 to 150: one
    // each in 75, 100 and 125. Worked by hand: mean 300 / 3 = 100, sigma
    // sqrt((25^2 + 0 + 25^2) / 3) = 20.4124145...; rounded to single on the
    // way it is 20.41241455078125 (checked with python3 -c "import math,
    // struct; f = lambda x: struct.unpack('f', struct.pack('f', x))[0];
    // print(f(math.sqrt(f(1250 / 3))))"), either way 20.412415.
    EXPECT_EQ(row(got, 1), " obdelani sunki, vsi sunki            5           6");
    EXPECT_EQ(row(got, 2), " sunki v vrhu            3");
    EXPECT_EQ(row(got, 3), " povprecje, sigma       100.000000       20.412415");
    // 0.01 in single precision lies below 1: exponent form.
    EXPECT_EQ(row(got, 4), " trigger, sigr         3.500000    1.000000E-02");
    EXPECT_EQ(row(got, 5), "");
}

}  // namespace
}  // namespace program_test
