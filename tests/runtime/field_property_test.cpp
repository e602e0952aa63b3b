// The real fields against an independent exact-decimal reference, over
// random bit patterns and the places where rounding and form change.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "exact_decimal.h"
#include "runtime/free_format.h"

namespace {

std::string reference_single(float x) { return reference::real_field(double(x), 16, 6, 2); }
std::string reference_double(double x) { return reference::real_field(x, 25, 15, 3); }

void expect_same_single(float x) {
    EXPECT_EQ(runtime::real_field(x), reference_single(x)) << "bits " << std::hex << std::bit_cast<std::uint32_t>(x);
}

void expect_same_double(double x) {
    EXPECT_EQ(runtime::real_field(x), reference_double(x)) << "bits " << std::hex << std::bit_cast<std::uint64_t>(x);
}

TEST(field_property, reference_agrees_with_the_stated_fields) {
    // The reference itself must reproduce stated fields before it judges.
    EXPECT_EQ(reference_single(12'345'675.0f), "    1.234568E+07");
    EXPECT_EQ(reference_single(100.23f), "      100.230003");
    EXPECT_EQ(reference_double(std::nextafter(10'000'000.0, 0.0)), "  9999999.999999998137355");
    EXPECT_EQ(reference_double(0.5), "   5.000000000000000E-001");
}

TEST(field_property, random_single_bit_patterns) {
    std::mt19937 generator(20240501);
    for (int i = 0; i < 200000; ++i) expect_same_single(std::bit_cast<float>(std::uint32_t(generator())));
}

TEST(field_property, random_double_bit_patterns) {
    std::mt19937_64 generator(20240502);
    for (int i = 0; i < 30000; ++i) expect_same_double(std::bit_cast<double>(std::uint64_t(generator())));
}

TEST(field_property, subnormals) {
    std::mt19937_64 generator(20240503);
    for (int i = 0; i < 500; ++i) {
        expect_same_single(std::bit_cast<float>(std::uint32_t(generator() & 0x807FFFFFu)));
        expect_same_double(std::bit_cast<double>(generator() & 0x800FFFFFFFFFFFFFull));
    }
    expect_same_single(std::numeric_limits<float>::denorm_min());
    expect_same_double(std::numeric_limits<double>::denorm_min());
}

TEST(field_property, around_the_borders_of_the_fixed_form) {
    for (double border : {1.0, 10'000'000.0}) {
        float f = float(border);
        double d = border;
        for (int i = 0; i < 50; ++i) {
            f = std::nextafter(f, 0.0f);
            d = std::nextafter(d, 0.0);
        }
        for (int i = 0; i < 100; ++i) {
            expect_same_single(f);
            expect_same_single(-f);
            expect_same_double(d);
            expect_same_double(-d);
            f = std::nextafter(f, 1e30f);
            d = std::nextafter(d, 1e300);
        }
    }
}

TEST(field_property, exact_ties_round_to_even) {
    std::mt19937 generator(20240504);
    for (int i = 0; i < 2000; ++i) {
        // Seven decimals ending in 5 (exact: 17 + 7 bits): a tie at the sixth
        // decimal.
        const std::uint32_t r = generator();
        expect_same_single(float(1 + r % 131'000) + float((r >> 17) % 128 | 1) / 128.0f);
        // Eight digits ending in 5: a tie at the seventh significant digit.
        expect_same_single(float(10'000'005 + 10 * (generator() % 600'000)));
        // Sixteen decimals ending in 5: a tie at the fifteenth decimal.
        expect_same_double(double(1 + generator() % 100) + double((generator() % 65536) | 1) / 65536.0);
        // Sixteen digits and a half: a tie at the sixteenth significant digit.
        const std::uint64_t n = 2'000'000'000'000'001ull + 2 * (std::uint64_t(generator()) * 997);
        expect_same_double(double(n) * 0.5);
    }
}

TEST(field_property, rounding_that_reaches_ten) {
    for (int k = -40; k <= 38; ++k) {
        const float f = std::nextafter(std::pow(10.0f, float(k)), 0.0f);
        if (std::isfinite(f)) expect_same_single(f);
    }
    for (int k = -300; k <= 300; ++k) expect_same_double(std::nextafter(std::pow(10.0, double(k)), 0.0));
}

}  // namespace
