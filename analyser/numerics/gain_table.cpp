#include "numerics/gain_table.h"

#include "numerics/pulse_model.h"

namespace analyser {
namespace {

// 2 x 2 matrices in the recursion's own notation.
struct matrix {
    double m11, m12, m21, m22;
};

// Each element summed from 0.0 in the order of its terms, every product
// and sum rounded on its own.
matrix product(const matrix& a, const matrix& b) {
    return {
        (0.0 + a.m11 * b.m11) + a.m12 * b.m21,
        (0.0 + a.m11 * b.m12) + a.m12 * b.m22,
        (0.0 + a.m21 * b.m11) + a.m22 * b.m21,
        (0.0 + a.m21 * b.m12) + a.m22 * b.m22,
    };
}

constexpr double initial_variance = 1.0e9;
constexpr double measurement_variance = 1.0;
constexpr float process_noise_amplitude = 0.0f;
constexpr float process_noise_baseline = 0.0f;
constexpr matrix transition{1.0, 0.0, 0.0, 1.0};

}  // namespace

void build_gain_table(gain_table& table, const std::function<void(const gain_step&)>& trace) {
    const matrix transition_t{transition.m11, transition.m21, transition.m12, transition.m22};
    matrix p{0.0, 0.0, 0.0, 0.0};
    const double h2 = 1.0;

    for (int pass = 1; pass <= gain_passes; ++pass) {
        float t = 0.0f;
        p.m11 = initial_variance;
        if (pass == 1) p.m22 = initial_variance;

        for (int position = 1; position <= gain_positions; ++position) {
            const double h1 = decay(double(t) / double(decay_time_constant));
            t = float(double(t) + double(sample_step));

            const double ph1 = (0.0 + p.m11 * h1) + p.m12 * h2;
            const double ph2 = (0.0 + p.m21 * h1) + p.m22 * h2;
            const double hph = (0.0 + ph1 * h1) + ph2 * h2;
            const double s = hph + measurement_variance;
            const double k1 = ph1 / s;
            const double k2 = ph2 / s;

            table.gains[std::size_t(position - 1)] = k1;
            table.gains[std::size_t(gain_storage + position - 1)] = k2;

            // The plain (I - K h')P form, neither symmetrised nor
            // rearranged: its rounding is part of the table.
            const matrix gain_complement{1.0 - k1 * h1, 0.0 - k1 * h2, 0.0 - k2 * h1, 1.0 - k2 * h2};
            const matrix m = product(gain_complement, p);

            p = product(transition, product(m, transition_t));
            p.m11 = p.m11 + double(process_noise_amplitude);
            p.m22 = p.m22 + double(process_noise_baseline);

            if (trace) trace({pass, position, h1, s, k1, k2, {p.m11, p.m12, p.m21, p.m22}});
        }
    }
}

}  // namespace analyser
