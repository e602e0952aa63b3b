// The fields of integer and real items. Digits come from the C library's
// conversions, which are exact and round half to even.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/free_format.h"

namespace runtime {
namespace {

struct real_layout {
    int width;     // field columns
    int decimals;  // fixed and exponent form alike
    int exponent_digits;
};

constexpr real_layout single_layout{16, 6, 2};
constexpr real_layout double_layout{25, 15, 3};

std::string right_aligned(const std::string& characters, int width) {
    return std::string(std::size_t(width) - characters.size(), ' ') + characters;
}

std::string left_aligned(const char* word, int width) {
    std::string field = std::string(" ") + word;
    return field + std::string(std::size_t(width) - field.size(), ' ');
}

// |x| as m.ddd...E±kk with exactly the layout's exponent digits.
std::string exponent_form(double magnitude, const real_layout& layout) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", layout.decimals, magnitude);
    char* e = std::strchr(buffer, 'e');
    const int exponent = std::atoi(e + 1);
    char exponent_part[16];
    std::snprintf(exponent_part, sizeof exponent_part, "E%c%0*d", exponent < 0 ? '-' : '+', layout.exponent_digits,
                  std::abs(exponent));
    return std::string(buffer, e) + exponent_part;
}

std::string fixed_form(double magnitude, const real_layout& layout) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", layout.decimals, magnitude);
    return buffer;
}

// Single values arrive widened to double, which is exact; the form is
// decided on that stored value before any rounding.
std::string real_field_of(double x, const real_layout& layout) {
    if (std::isnan(x)) return left_aligned("NaN", layout.width);
    if (std::isinf(x)) return left_aligned(x > 0 ? "Infinity" : "-Infinity", layout.width);
    const double magnitude = std::fabs(x);
    if (magnitude == 0.0) return right_aligned(exponent_form(0.0, layout), layout.width);
    const bool fixed = magnitude >= 1.0 && magnitude < 10'000'000.0;
    const std::string digits = fixed ? fixed_form(magnitude, layout) : exponent_form(magnitude, layout);
    return right_aligned(std::signbit(x) ? "-" + digits : digits, layout.width);
}

}  // namespace

std::string integer_field(std::int32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%12d", int(value));
    return buffer;
}

std::string real_field(float value) { return real_field_of(double(value), single_layout); }

std::string real_field(double value) { return real_field_of(value, double_layout); }

}  // namespace runtime
