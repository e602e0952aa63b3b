/*
 * Tests the stream generator and its file writer. The file must have the exact layout byte for
 * byte, and an unwritable path must be reported. The same seed must repeat a stream and another
 * seed must change it. Without pulses only baseline and noise may remain, and the pulse count must
 * follow the rate. One test runs the whole filter loop over generated unit pulses and expects a
 * peak around channel 100.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "numerics/pulse_filter.h"
#include "tools/stream_generator.h"

namespace tools {
namespace {

std::unique_ptr<runtime::sample_stream> generated(const stream_settings& settings) {
    // Built on the heap, as the sample array is about 8 MB.
    auto stream = std::make_unique<runtime::sample_stream>();
    generate_stream(settings, *stream);
    return stream;
}

TEST(stream_generator, file_has_the_exact_layout) {
    stream_settings settings;
    settings.sigma = 0.03f;
    const auto stream = generated(settings);
    const std::string path = testing::TempDir() + "generated_stream.dat";
    ASSERT_TRUE(write_stream_file(path, *stream));

    std::ifstream file(path, std::ios::binary);
    // Unsigned bytes, so shifting them below does not sign-extend.
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    // Removed before the assertions, so a failure leaves no file behind.
    std::remove(path.c_str());
    ASSERT_EQ(bytes.size(), 8'000'048u);

    auto little_endian = [&](std::size_t at, std::size_t width) {
        std::uint64_t word = 0;
        for (std::size_t b = 0; b < width; ++b) word |= std::uint64_t(bytes[at + b]) << (8 * b);
        return word;
    };
    EXPECT_EQ(std::bit_cast<float>(std::uint32_t(little_endian(0, 4))), 0.03f);
    EXPECT_EQ(std::int32_t(little_endian(4, 4)), stream->npuls);
    EXPECT_EQ(std::bit_cast<double>(little_endian(8, 8)), stream->sample(1));
    // The last sample starts at 8 + 8 x 1,000,004 = 8,000,040; samples are numbered from 1.
    EXPECT_EQ(std::bit_cast<double>(little_endian(8'000'040, 8)), stream->sample(1'000'005));
}

TEST(stream_generator, unwritable_path_is_reported) {
    const auto stream = generated({});
    EXPECT_FALSE(write_stream_file("/nonexistent-directory/stream.dat", *stream));
}

TEST(stream_generator, same_seed_same_stream_other_seed_other_stream) {
    stream_settings settings;
    const auto first = generated(settings);
    const auto again = generated(settings);
    settings.seed = 2;
    const auto other = generated(settings);
    // Compares bits, so -0.0 against 0.0 or a NaN cannot slip past as == would allow.
    EXPECT_EQ(std::memcmp(first->samples.data(), again->samples.data(), sizeof first->samples), 0);
    EXPECT_EQ(first->npuls, again->npuls);
    EXPECT_NE(std::memcmp(first->samples.data(), other->samples.data(), sizeof first->samples), 0);
}

TEST(stream_generator, no_pulses_leaves_baseline_and_noise) {
    stream_settings settings;
    settings.rate = 0.0;
    settings.sigma = 0.05f;
    const auto stream = generated(settings);
    EXPECT_EQ(stream->npuls, 0);
    const double n = double(stream->samples.size());
    const double mean = std::accumulate(stream->samples.begin(), stream->samples.end(), 0.0) / n;
    double squares = 0.0;
    for (double s : stream->samples) squares += (s - mean) * (s - mean);
    // 0.2 is the baseline the noise must centre on.
    EXPECT_NEAR(mean, 0.2, 0.001);
    // Population deviation (divided by n), to match the 0.05 sigma.
    EXPECT_NEAR(std::sqrt(squares / n), 0.05, 0.001);
}

TEST(stream_generator, pulse_count_follows_the_rate) {
    const auto stream = generated({});  // one pulse per 300 samples
    // 1,000,005 / 300 = 3333 in integer division, with 200 either way allowed.
    EXPECT_NEAR(stream->npuls, 1'000'005 / 300, 200);
}

// The whole loop over a generated stream of well-separated unit pulses
// counts nearly all of them in a peak at channel 100.
TEST(stream_generator, unit_pulses_make_a_peak_at_channel_100) {
    stream_settings settings;
    // Pulses ten times rarer than the default, so that few overlap.
    settings.rate = 1.0 / 3000.0;  // little pile-up
    const auto stream = generated(settings);
    auto gains = std::make_unique<analyser::gain_table>();
    analyser::build_gain_table(*gains);
    auto shape = std::make_unique<analyser::pulse_shape_table>();
    analyser::build_pulse_shape_table(*shape);
    auto counts = std::make_unique<analyser::spectrum>();
    analyser::pulse_filter filter{*gains, *shape, 3.5f, stream->sigr};
    // no_live_plot lets the filter run without drawing.
    filter.run(stream->samples, *counts, analyser::no_live_plot{});

    double peak = 0.0;
    // Sums the 21 channels from 90 to 110.
    for (int c = 90; c <= 110; ++c) peak += (*counts)(c);
    // At least 85% of the generated pulses must land in the peak, and no more than were generated.
    EXPECT_GT(peak, 0.85 * stream->npuls);
    EXPECT_LE(peak, stream->npuls);
}

}  // namespace
}  // namespace tools
