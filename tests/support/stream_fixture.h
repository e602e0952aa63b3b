// Sample stream files for the tests, their bytes laid out here by hand
// rather than by the stream generator's writer (itself under test):
// f32 sigr, i32 npuls, then the 1,000,005 samples as f64, little-endian.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/sample_stream.h"

namespace stream_fixture {

// A stream whose every sample is `value`; the header holds sigr and npuls.
std::unique_ptr<runtime::sample_stream> constant_stream(double value, float sigr = 0.02f, std::int32_t npuls = 0);

// The bytes of the whole file of the stream (8,000,048).
std::string file_bytes(const runtime::sample_stream& stream);

// Writes the stream's file under the name; throws when it cannot.
void write_stream(const std::string& name, const runtime::sample_stream& stream);

}  // namespace stream_fixture
