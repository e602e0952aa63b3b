/*
 * generate_stream walks the samples once, carrying the sum of all pulses so far, decayed by a
 * fixed factor per sample, and adds the baseline and Gaussian noise to each sample.
 * write_stream_file packs the header and samples little-endian into one buffer and writes it with
 * a single fwrite.
 */
#include "tools/stream_generator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <memory>

#include "random_source.h"

namespace tools {

void generate_stream(const stream_settings& settings, runtime::sample_stream& stream) {
    random_source random(settings.seed);
    // With decay_time 30 the factor is exp(-1/30), about 0.967, so a pulse falls to 1/e of its
    // height after 30 samples.
    const double decay_per_sample = std::exp(-1.0 / settings.decay_time);
    double pulse_sum = 0.0;  // all pulses so far, decayed to the current sample
    std::int32_t placed = 0;

    for (double& sample : stream.samples) {
        // Decaying first lets a pulse placed here count at full height in this sample.
        pulse_sum *= decay_per_sample;
        if (!settings.amplitudes.empty() && random.uniform() < settings.rate) {
            const auto pick = std::size_t(random.uniform() * double(settings.amplitudes.size()));
            // The product is below the list size, but min keeps the index in range should rounding
            // reach it.
            pulse_sum += settings.amplitudes[std::min(pick, settings.amplitudes.size() - 1)];
            ++placed;
        }
        sample = settings.baseline + pulse_sum + double(settings.sigma) * random.gaussian();
    }
    stream.sigr = settings.sigma;
    stream.npuls = placed;
}

namespace {

template <class Word>
void put_little_endian(unsigned char*& out, Word word) {
    // Lowest byte first, whatever the host's byte order.
    for (std::size_t byte = 0; byte < sizeof(Word); ++byte) *out++ = static_cast<unsigned char>(word >> (8 * byte));
}

}  // namespace

bool write_stream_file(const std::string& path, const runtime::sample_stream& stream) {
    constexpr std::size_t size = 4 + 4 + 8 * std::size_t(runtime::stream_samples);
    const auto bytes = std::make_unique<unsigned char[]>(size);
    unsigned char* out = bytes.get();
    put_little_endian(out, std::bit_cast<std::uint32_t>(stream.sigr));
    put_little_endian(out, std::bit_cast<std::uint32_t>(stream.npuls));
    for (double sample : stream.samples) put_little_endian(out, std::bit_cast<std::uint64_t>(sample));

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.get(), 1, size, file) == size;
    // A failed close also counts as failure, since buffered data may only be written out at that
    // point.
    return std::fclose(file) == 0 && written;
}

}  // namespace tools
