// The sample stream file: noise sigma, pulse count and 1,000,005 samples,
// little-endian, 8,000,048 bytes; bytes beyond are never read.
#pragma once
#include <array>
#include <cstdint>

namespace runtime {

inline constexpr int stream_samples = 1'000'005;

struct sample_stream {
    float sigr = 0.0f;       // noise sigma
    std::int32_t npuls = 0;  // pulse count
    // Sample k (k = 1 to 1,000,005) is samples[k - 1].
    std::array<double, stream_samples> samples{};

    double sample(int k) const { return samples[std::size_t(k - 1)]; }
};

// Opens an existing file of that name in the working directory, fills the
// stream in three consecutive reads and closes the file. Every failure is
// a fatal file error with unit 1; the call then does not return.
void read_sample_stream(const char* name, sample_stream& stream);

}  // namespace runtime
