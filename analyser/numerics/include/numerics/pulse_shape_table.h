// The pulse shape by pulse window position: E(e) = exp(-(e - 1) / 30), indexed
// from 0, filled for 0..10,000 and zero up to 30,304.
#pragma once
#include <algorithm>
#include <array>

namespace analyser {

inline constexpr int pulse_shape_filled = 10'000;  // last computed entry
inline constexpr int pulse_shape_last = 30'304;    // last entry of the storage

struct pulse_shape_table {
    std::array<double, pulse_shape_last + 1> entries{};

    // Entries past the storage read as its final zero entry, so that a
    // pulse window of any length never reads outside the array.
    double operator()(int e) const { return entries[std::size_t(std::min(e, pulse_shape_last))]; }
};

// Fills entries 0..10,000; the rest keep their zero.
void build_pulse_shape_table(pulse_shape_table& table);

}  // namespace analyser
