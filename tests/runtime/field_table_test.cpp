// Every field of the free-format table, written as blanks plus characters.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/free_format.h"

namespace {

using runtime::integer_field;
using runtime::real_field;

// Builds a right-aligned field as its blanks and then its characters. For example, the integer 7
// is 11 blanks and "7", so 12 columns in all, which is the integer field width used in every
// integer row below.
std::string blanks_then(int blanks, const std::string& characters) {
    return std::string(std::size_t(blanks), ' ') + characters;
}

// Builds a field whose text comes first and whose blanks follow. NaN and the infinities are
// written this way: " NaN" plus 12 blanks fills the 16 columns of a single field, and " NaN" plus
// 21 blanks fills the 25 columns of a double field.
std::string padded_after(const std::string& characters, int blanks) {
    return characters + std::string(std::size_t(blanks), ' ');
}

// Holds one row of the table: its label, the field as the runtime produced it when the values list
// was built, and the text that field must equal.
struct field_case {
    const char* what;
    std::string field;
    std::string expected;
};

// Lets gtest name a parameter by its label, so a failing row shows up under its name rather than
// as a dump of both strings.
void PrintTo(const field_case& c, std::ostream* os) { *os << c.what; }

class field_table : public testing::TestWithParam<field_case> {};

// Only compares the two strings; each field was already computed when the suite was instantiated.
TEST_P(field_table, matches) { EXPECT_EQ(GetParam().field, GetParam().expected) << GetParam().what; }

// Keeps the zeros in variables, so NaN comes from dividing a variable by itself at run time rather
// than from a literal 0.0 / 0.0.
const float float_zero = 0.0f;
const double double_zero = 0.0;

// Single fields are 16 columns and double fields 25, counting the blanks. Values from 1 up to just
// below 10^7 take the fixed form; zero and everything else take the exponent form. For example,
// 9'999'999.7f is already the float 10^7, so it prints as 1.000000E+07, while the double
// 9'999'999.7 stays fixed. Ties round to even: 12345675 gives 1.234568 and 12345665 gives
// 1.234566.
INSTANTIATE_TEST_SUITE_P(
    all_rows, field_table,
    testing::Values(
        field_case{"integer 7", integer_field(7), blanks_then(11, "7")},
        field_case{"integer 0", integer_field(0), blanks_then(11, "0")},
        field_case{"integer -5", integer_field(-5), blanks_then(10, "-5")},
        field_case{"integer min", integer_field(std::numeric_limits<std::int32_t>::min()),
                   blanks_then(1, "-2147483648")},
        field_case{"single 0", real_field(0.0f), blanks_then(4, "0.000000E+00")},
        field_case{"single -0", real_field(-0.0f), blanks_then(4, "0.000000E+00")},
        field_case{"single 1", real_field(1.0f), blanks_then(8, "1.000000")},
        field_case{"single 0.5", real_field(0.5f), blanks_then(4, "5.000000E-01")},
        field_case{"single 3.5", real_field(3.5f), blanks_then(8, "3.500000")},
        field_case{"single -2.25", real_field(-2.25f), blanks_then(7, "-2.250000")},
        field_case{"single 1e7", real_field(10'000'000.0f), blanks_then(4, "1.000000E+07")},
        field_case{"single 9999999", real_field(9'999'999.0f), blanks_then(2, "9999999.000000")},
        field_case{"single 9999999.7", real_field(9'999'999.7f), blanks_then(4, "1.000000E+07")},
        field_case{"single below 1", real_field(std::nextafter(1.0f, 0.0f)), blanks_then(4, "9.999999E-01")},
        field_case{"single 0.1", real_field(0.1f), blanks_then(4, "1.000000E-01")},
        field_case{"single tie 12345675", real_field(12'345'675.0f), blanks_then(4, "1.234568E+07")},
        field_case{"single tie 12345665", real_field(12'345'665.0f), blanks_then(4, "1.234566E+07")},
        field_case{"double 0", real_field(0.0), blanks_then(3, "0.000000000000000E+000")},
        field_case{"double -0", real_field(-0.0), blanks_then(3, "0.000000000000000E+000")},
        field_case{"double 1", real_field(1.0), blanks_then(8, "1.000000000000000")},
        field_case{"double 3.5", real_field(3.5), blanks_then(8, "3.500000000000000")},
        field_case{"double 0.5", real_field(0.5), blanks_then(3, "5.000000000000000E-001")},
        field_case{"double 1e7", real_field(10'000'000.0), blanks_then(3, "1.000000000000000E+007")},
        field_case{"double below 1", real_field(std::nextafter(1.0, 0.0)), blanks_then(3, "9.999999999999999E-001")},
        field_case{"double below 1e7", real_field(std::nextafter(10'000'000.0, 0.0)),
                   blanks_then(2, "9999999.999999998137355")},
        field_case{"double near 9999999.7", real_field(9'999'999.7), blanks_then(2, "9999999.699999999254942")},
        field_case{"single 100.23", real_field(100.23f), blanks_then(6, "100.230003")},
        field_case{"single NaN", real_field(float_zero / float_zero), padded_after(" NaN", 12)},
        field_case{"single -NaN", real_field(-std::numeric_limits<float>::quiet_NaN()), padded_after(" NaN", 12)},
        field_case{"double NaN", real_field(double_zero / double_zero), padded_after(" NaN", 21)},
        field_case{"single +inf", real_field(std::numeric_limits<float>::infinity()), padded_after(" Infinity", 7)},
        field_case{"single -inf", real_field(-std::numeric_limits<float>::infinity()), padded_after(" -Infinity", 6)},
        field_case{"double -inf", real_field(-std::numeric_limits<double>::infinity()), padded_after(" -Infinity", 15)},
        // The widest forms still leave a blank in front.
        field_case{"single widest exponent", real_field(-std::numeric_limits<float>::max()),
                   blanks_then(3, "-3.402823E+38")},
        field_case{"double widest exponent", real_field(-std::numeric_limits<double>::denorm_min()),
                   blanks_then(2, "-4.940656458412465E-324")},
        field_case{"double widest fixed", real_field(-9'999'999.5), blanks_then(1, "-9999999.500000000000000")},
        field_case{"single rounds up to next exponent", real_field(9.9999999e-5f), blanks_then(4, "1.000000E-04")}));

}  // namespace
