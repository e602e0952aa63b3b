/*
 * Builds the pulse shape table and checks it: chosen entries bit for bit, every entry past the
 * filled ones zero, reads beyond the storage returning zero, and a strict decay from entry 0 on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "numerics/pulse_shape_table.h"

namespace analyser {
namespace {

struct shape_case {
    int entry;
    // Written with enough digits that strtod yields the one expected double, so the comparison can
    // be exact.
    const char* value;  // the digits that identify the double
};

class pulse_shape_values : public testing::TestWithParam<shape_case> {};

TEST_P(pulse_shape_values, entry_is_bit_exact) {
    // Static, so the table is built once and shared by every parameter case.
    static const auto table = [] {
        auto t = std::make_unique<pulse_shape_table>();
        build_pulse_shape_table(*t);
        return t;
    }();
    EXPECT_EQ((*table)(GetParam().entry), std::strtod(GetParam().value, nullptr)) << "E(" << GetParam().entry << ")";
}

INSTANTIATE_TEST_SUITE_P(edge_entries, pulse_shape_values,
                         testing::Values(shape_case{0, "1.033895113513574"}, shape_case{1, "1.0"},
                                         shape_case{2, "0.9672161004820059"}, shape_case{3, "0.9355069850316178"},
                                         shape_case{31, "0.36787944117144233"}, shape_case{100, "0.036883167401240015"},
                                         shape_case{1000, "3.4513877443742162e-15"},
                                         shape_case{10000, "1.7768435153217187e-145"}));

TEST(pulse_shape_table, entries_past_the_filled_ones_read_zero_up_to_and_past_the_storage) {
    auto table = std::make_unique<pulse_shape_table>();
    build_pulse_shape_table(*table);
    // Reads entries directly instead of through operator(), so the stored zeros themselves are
    // checked.
    for (int e = pulse_shape_filled + 1; e <= pulse_shape_last; ++e)
        ASSERT_EQ(table->entries[std::size_t(e)], 0.0) << e;
    EXPECT_EQ(table->entries.size(), std::size_t(30'305));
    EXPECT_GT((*table)(pulse_shape_filled), 0.0);
    EXPECT_EQ((*table)(pulse_shape_last + 1), 0.0);
    EXPECT_EQ((*table)(1'000'000), 0.0);
}

TEST(pulse_shape_table, one_is_exactly_one_and_the_decay_falls_monotonically) {
    auto table = std::make_unique<pulse_shape_table>();
    build_pulse_shape_table(*table);
    EXPECT_EQ((*table)(1), 1.0);
    // Each entry from 1 to pulse_shape_filled must be strictly below the one before, which also
    // puts entry 0 above 1.
    for (int e = 1; e <= pulse_shape_filled; ++e) ASSERT_LT((*table)(e), (*table)(e - 1)) << e;
}

}  // namespace
}  // namespace analyser
