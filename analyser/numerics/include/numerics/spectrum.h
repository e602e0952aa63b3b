// The amplitude spectrum: 10,000 double counts by channel, only channels
// 1 to 999 ever counted.
#pragma once
#include <array>

namespace analyser {

struct spectrum {
    std::array<double, 10'000> counts{};  // channel c is counts[c - 1]

    double& operator()(int channel) { return counts[std::size_t(channel - 1)]; }
    double operator()(int channel) const { return counts[std::size_t(channel - 1)]; }
};

}  // namespace analyser
