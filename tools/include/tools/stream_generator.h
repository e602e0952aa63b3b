// Synthetic sample streams for trying the analyser: exponential pulses at
// random times on a baseline with Gaussian noise, reproducible per seed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/sample_stream.h"

namespace tools {

struct stream_settings {
    std::uint64_t seed = 1;
    double rate = 1.0 / 300.0;            // pulses per sample
    std::vector<double> amplitudes{1.0};  // each pulse takes one at random
    float sigma = 0.02f;                  // noise sigma, also written to the header
    double baseline = 0.2;
    double decay_time = 30.0;  // samples
};

// Fills all 1,000,005 samples, sigr = sigma and npuls = pulses placed.
void generate_stream(const stream_settings& settings, runtime::sample_stream& stream);

// Writes the stream in the file format (little-endian f32 sigma, i32
// pulse count, 1,000,005 f64). False when the file cannot be written.
bool write_stream_file(const std::string& path, const runtime::sample_stream& stream);

}  // namespace tools
