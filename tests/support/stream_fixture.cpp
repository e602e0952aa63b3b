/*
 * Builds sample stream files for the tests without the generator's own writer. constant_stream
 * fills a stream on the heap. file_bytes lays out the header and the samples little-endian, byte
 * by byte, whatever the host's byte order. write_stream saves those bytes through
 * scratch::write_file.
 */
#include "stream_fixture.h"

#include <bit>

#include "scratch_directory.h"

namespace stream_fixture {

namespace {

void put_little_endian(std::string& bytes, std::uint64_t value, int size) {
    // Byte i holds bits 8i to 8i + 7, least significant first.
    for (int i = 0; i < size; ++i) bytes.push_back(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::unique_ptr<runtime::sample_stream> constant_stream(double value, float sigr, std::int32_t npuls) {
    auto stream = std::make_unique<runtime::sample_stream>();
    stream->samples.fill(value);
    stream->sigr = sigr;
    stream->npuls = npuls;
    return stream;
}

std::string file_bytes(const runtime::sample_stream& stream) {
    std::string bytes;
    // 8 header bytes plus 8 per sample: 8 + 8 x 1,000,005 = 8,000,048.
    bytes.reserve(8 + 8 * stream.samples.size());
    put_little_endian(bytes, std::bit_cast<std::uint32_t>(stream.sigr), 4);
    // The bit_cast keeps the two's-complement bits of a negative count.
    put_little_endian(bytes, std::bit_cast<std::uint32_t>(stream.npuls), 4);
    for (double sample : stream.samples) put_little_endian(bytes, std::bit_cast<std::uint64_t>(sample), 8);
    return bytes;
}

void write_stream(const std::string& name, const runtime::sample_stream& stream) {
    scratch::write_file(name, file_bytes(stream));
}

}  // namespace stream_fixture
