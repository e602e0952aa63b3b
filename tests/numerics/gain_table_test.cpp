/*
 * Tests the gain table builder by recording every step of its recursion through the callback given
 * to build_gain_table, then comparing chosen steps and the stored gains with stated values. The
 * table and the trace are built once for the whole suite and shared by every test, which only
 * reads them. The trace holds two passes of 1000 positions in order, and at() finds a step by pass
 * and position. Most values are stated to ten significant digits and checked by expect_digits; a
 * few exact doubles from a separate Python model are compared with EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "numerics/gain_table.h"
#include "numerics/pulse_shape_table.h"

namespace analyser {
namespace {

// A value stated to 10 significant digits: the actual one must round to it.
void expect_digits(double actual, const char* stated, const char* what) {
    // The tolerance is half a unit in the tenth significant digit, widened by 0.01%. Example: for
    // "0.4999999997", log10 is about -0.30, its floor is -1, so the last digit weighs 10^-10 and
    // the tolerance is about 5.0005e-11.
    const double value = std::strtod(stated, nullptr);
    const double last_digit = std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 9);
    EXPECT_NEAR(actual, value, 0.5 * last_digit * 1.0001) << what << " stated " << stated;
}

// 1, 0 or -1 as the value is positive, zero or negative.
int sign(double value) { return (value > 0.0) - (value < 0.0); }

class gain_recursion : public testing::Test {
protected:
    // Built once per suite, because every test reads the same 2000 steps; the callback appends
    // each gain_step in the order the recursion produces it.
    static void SetUpTestSuite() {
        table_ = std::make_unique<gain_table>();
        trace_ = new std::vector<gain_step>;
        build_gain_table(*table_, [](const gain_step& step) { trace_->push_back(step); });
    }
    static void TearDownTestSuite() {
        table_.reset();
        delete trace_;
    }
    // Maps pass 1 or 2 and position 1 to 1000 to a flat index, e.g. at(2, 1) is index 1000. This
    // holds only while the trace is pass by pass, position by position, which
    // traces_both_passes_in_order checks.
    static const gain_step& at(int pass, int position) {
        return (*trace_)[std::size_t((pass - 1) * 1000 + position - 1)];
    }

    // Static inline, so these shared members need no definition outside the class.
    static inline std::unique_ptr<gain_table> table_;
    static inline std::vector<gain_step>* trace_;
};

TEST_F(gain_recursion, traces_both_passes_in_order) {
    ASSERT_EQ(trace_->size(), 2000u);
    EXPECT_EQ(at(1, 1).pass, 1);
    EXPECT_EQ(at(2, 1000).pass, 2);
    EXPECT_EQ(at(2, 1000).position, 1000);
}

// These values are exact doubles, so they are compared with EXPECT_EQ and not to ten digits.
TEST_F(gain_recursion, first_position_of_the_first_pass_is_exact) {
    const gain_step& step = at(1, 1);
    EXPECT_EQ(step.s, 2000000001.0);
    expect_digits(step.k1, "0.4999999997", "K1");
    expect_digits(step.k2, "0.4999999997", "K2");
    EXPECT_EQ(step.p.p11, 500000000.25);
    EXPECT_EQ(step.p.p22, 500000000.25);
    EXPECT_EQ(step.p.p12, -499999999.75);
    EXPECT_EQ(step.p.p21, -499999999.75);
}

TEST_F(gain_recursion, second_position_of_the_first_pass) {
    const gain_step& step = at(1, 2);
    expect_digits(step.k1, "-30.50266514", "K1");
    expect_digits(step.k2, "30.50266697", "K2");
    expect_digits(step.p.p11, "1860.832102", "P11");
    expect_digits(step.p.p12, "-1830.329435", "P12");
    expect_digits(step.p.p21, "-1830.329433", "P21");
    expect_digits(step.p.p22, "1800.826765", "P22");
}

TEST_F(gain_recursion, end_of_the_first_pass) {
    const gain_step& step = at(1, 1000);
    expect_digits(step.p.p11, "0.06860999387", "P11");
    expect_digits(step.p.p12, "-0.002092795424", "P12");
    expect_digits(step.p.p21, "-0.002092795423", "P21");
    expect_digits(step.p.p22, "0.001063836074", "P22");
    expect_digits(step.k1, "-0.002092795424", "K1");
    expect_digits(step.k2, "0.001063836074", "K2");
}

TEST_F(gain_recursion, second_pass_restarts_only_the_amplitude_variance) {
    // Position 1 of the second pass starts from P11 = 1e9 and the first
    // pass's P12, P21, P22, with h = (1, 1). The exact doubles come from
    // gain_step_values.py beside this test, the recursion written apart
    // in Python (rerun: python3 tests/numerics/gain_step_values.py).
    EXPECT_EQ(at(2, 1).s, 1000000000.9968781);
    EXPECT_EQ(at(2, 1).k1, 0.999999999001029);
    EXPECT_EQ(at(2, 1).k2, -1.028959348375129e-12);
}

// P12 and P21 must differ in their bits: the recursion is expected to leave the covariance not
// quite symmetric.
TEST_F(gain_recursion, end_of_the_second_pass_keeps_the_asymmetry) {
    const covariance& p = at(2, 1000).p;
    expect_digits(p.p11, "0.06655150532", "P11");
    expect_digits(p.p12, "-0.001046397726", "P12");
    expect_digits(p.p21, "-0.001046397726", "P21");
    expect_digits(p.p22, "5.319180372e-4", "P22");
    EXPECT_NE(p.p12, p.p21);
}

// The stored gains must match both the stated digits and the second pass's k1 and k2 bit for bit,
// so the table holds the second pass and not the first.
TEST_F(gain_recursion, stored_gains_are_the_second_pass) {
    struct row {
        int p;
        const char* g1;
        const char* g2;
    };
    for (const row& r :
         {row{1, "0.9999999990", "-1.028959348e-12"}, row{2, "0.4997040301", "1.801939958e-5"},
          row{3, "0.3328028532", "3.601873474e-5"}, row{10, "0.09800598501", "1.606148023e-4"},
          row{100, "5.868567706e-4", "9.449452685e-4"}, row{1000, "-1.046397726e-3", "5.319180372e-4"}}) {
        expect_digits(table_->g1(r.p), r.g1, "G1");
        expect_digits(table_->g2(r.p), r.g2, "G2");
        EXPECT_EQ(table_->g1(r.p), at(2, r.p).k1);
        EXPECT_EQ(table_->g2(r.p), at(2, r.p).k2);
    }
}

// G1 is positive up to position 107 and negative after it; G2 is negative only at position 1.
// Strict comparisons keep the first position of an extreme if two positions tie.
TEST_F(gain_recursion, gain_signs_and_extremes) {
    int g1_min_at = 1, g2_max_at = 1;
    for (int p = 1; p <= 1000; ++p) {
        EXPECT_EQ(sign(table_->g1(p)), p <= 107 ? 1 : -1) << p;
        EXPECT_EQ(sign(table_->g2(p)), p == 1 ? -1 : 1) << p;
        if (table_->g1(p) < table_->g1(g1_min_at)) g1_min_at = p;
        if (table_->g2(p) > table_->g2(g2_max_at)) g2_max_at = p;
    }
    EXPECT_EQ(g1_min_at, 219);
    expect_digits(table_->g1(219), "-1.741183144e-3", "min G1");
    EXPECT_EQ(g2_max_at, 128);
    expect_digits(table_->g2(128), "9.625742558e-4", "max G2");
}

// Positions 1001 up to gain_storage are zero, and reads beyond the storage also return zero
// instead of failing.
TEST_F(gain_recursion, positions_past_1000_hold_zero_and_reads_past_the_storage_too) {
    for (int p = 1001; p <= gain_storage; ++p) {
        ASSERT_EQ(table_->g1(p), 0.0) << p;
        ASSERT_EQ(table_->g2(p), 0.0) << p;
    }
    EXPECT_EQ(table_->g1(gain_storage + 1), 0.0);
    EXPECT_EQ(table_->g2(1'000'000), 0.0);
}

// The measurement h1 of each first-pass step must equal the pulse shape entry at the same position
// bit for bit.
TEST_F(gain_recursion, measurement_uses_the_pulse_shape_bit_for_bit) {
    auto shape = std::make_unique<pulse_shape_table>();
    build_pulse_shape_table(*shape);
    for (int p = 1; p <= 1000; ++p) ASSERT_EQ(at(1, p).h1, (*shape)(p)) << p;
}

}  // namespace
}  // namespace analyser
