// The Kalman gains of the amplitude/baseline filter by pulse window
// position: two passes of the covariance recursion, the second pass's gains
// kept for positions 1..1000, zero up to 10,100.
#pragma once
#include <algorithm>
#include <array>
#include <functional>

namespace analyser {

inline constexpr int gain_positions = 1000;  // positions per pass
inline constexpr int gain_passes = 2;
inline constexpr int gain_storage = 10'100;  // positions held per component

struct gain_table {
    // All positions of the amplitude gain G1, then all of the baseline gain G2.
    std::array<double, 2 * gain_storage> gains{};

    // Positions past the storage read as its final zero entry.
    static int held(int p) { return std::min(p, gain_storage); }
    double g1(int p) const { return gains[std::size_t(held(p) - 1)]; }
    double g2(int p) const { return gains[std::size_t(gain_storage + held(p) - 1)]; }
};

struct covariance {
    double p11, p12, p21, p22;
};

// One position of the recursion, as it stands after the position's update.
struct gain_step {
    int pass;       // 1 or 2
    int position;   // 1..1000
    double h1;      // amplitude element of the measurement vector
    double s;       // innovation variance
    double k1, k2;  // gains
    covariance p;   // covariance carried to the next position
};

// Fills positions 1..1000 of both gains; the rest keep their zero. The
// trace, when given, sees every position of both passes.
void build_gain_table(gain_table& table, const std::function<void(const gain_step&)>& trace = {});

}  // namespace analyser
