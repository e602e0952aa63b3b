// The integer and real fields over arbitrary bit patterns. Each field must
// equal the independent exact-decimal reference, and must also hold its
// layout on its own terms (width, alignment, form, sign, digits, value),
// so that a fault shared by both formatters is still caught.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "exact_decimal.h"
#include "runtime/free_format.h"

namespace {

// One real field's shape: a name for messages, the total width, the digits after the point, and
// the exponent's digit count.
struct layout {
    const char* kind;
    std::size_t width;
    int decimals;
    std::size_t exponent_digits;
};

// Single fields are 16 wide with 6 decimals and a two-digit exponent; double fields are 25 wide
// with 15 decimals and a three-digit exponent, e.g. "    1.000000E-01".
constexpr layout single_layout{"single", 16, 6, 2};
constexpr layout double_layout{"double", 25, 15, 3};

// The value is printed both as a hex float and to 17 digits, so the exact failing bit pattern can
// be read back. The abort makes the fuzzer record the input.
[[noreturn]] void fail(const char* what, const layout& kind, double value, const std::string& field,
                       const std::string& expected = {}) {
    std::fprintf(stderr, "%s field of %a (%.17g): %s\n  got      \"%s\"\n", kind.kind, value, value, what,
                 field.c_str());
    if (!expected.empty()) std::fprintf(stderr, "  expected \"%s\"\n", expected.c_str());
    std::abort();
}

// An empty run counts as a failure, so a missing digit group is caught too.
bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A left-aligned word: one blank, the word, blanks to the end.
bool left_aligned_word(const std::string& field, std::string_view word, std::size_t width) {
    // Example: word "NaN" in width 16 must be " NaN" and 12 blanks; the compare checks the leading
    // blank and the word, the search checks that only blanks follow.
    return field.size() == width && field.compare(0, word.size() + 1, " " + std::string(word)) == 0 &&
           field.find_first_not_of(' ', word.size() + 1) == std::string::npos;
}

void check_real_layout(double x, const std::string& field, const layout& kind) {
    if (field.size() != kind.width) fail("wrong width", kind, x, field);
    if (std::isnan(x)) {
        if (!left_aligned_word(field, "NaN", kind.width)) fail("bad NaN", kind, x, field);
        return;
    }
    if (std::isinf(x)) {
        if (!left_aligned_word(field, x > 0 ? "Infinity" : "-Infinity", kind.width))
            fail("bad infinity", kind, x, field);
        return;
    }

    // Right-aligned, at least one blank in front, nothing behind.
    const std::size_t start = field.find_first_not_of(' ');
    // start 0 means no leading blank, npos means the field is all blanks.
    if (start == 0 || start == std::string::npos || field.back() == ' ') fail("not right-aligned", kind, x, field);
    std::string_view body(field);
    body.remove_prefix(start);

    const bool negative = x < 0;
    // -0.0 does not compare below zero, so negative zero must be written without a minus.
    if (negative != (body.front() == '-')) fail("wrong sign", kind, x, field);
    if (negative) body.remove_prefix(1);

    const double magnitude = std::fabs(x);
    // Only magnitudes from 1 up to but not including 10,000,000 take the fixed form; zero and
    // everything else take the exponent form.
    const bool fixed = magnitude >= 1.0 && magnitude < 10'000'000.0;
    const std::size_t point = body.find('.');
    if (point == std::string_view::npos) fail("no point", kind, x, field);
    const std::string_view whole = body.substr(0, point);
    // A leading zero is allowed only for zero itself.
    if (!all_digits(whole) || (whole.front() == '0' && magnitude != 0))
        fail("bad digits before the point", kind, x, field);

    long double unit;  // the weight of the last digit written
    if (fixed) {
        const std::string_view decimals = body.substr(point + 1);
        if (decimals.size() != std::size_t(kind.decimals) || !all_digits(decimals))
            fail("bad fixed decimals", kind, x, field);
        unit = std::pow(10.0L, -kind.decimals);
    } else {
        if (whole.size() != 1) fail("exponent form needs one leading digit", kind, x, field);
        const std::size_t e = body.find('E');
        if (e == std::string_view::npos || e != point + 1 + std::size_t(kind.decimals) ||
            !all_digits(body.substr(point + 1, std::size_t(kind.decimals))))
            fail("bad exponent-form decimals", kind, x, field);
        const std::string_view exponent = body.substr(e + 1);
        if (exponent.size() != kind.exponent_digits + 1 || (exponent[0] != '+' && exponent[0] != '-') ||
            !all_digits(exponent.substr(1)))
            fail("bad exponent", kind, x, field);
        int k = 0;
        std::from_chars(exponent.data() + 1, exponent.data() + exponent.size(), k);
        if (exponent[0] == '-') k = -k;
        if (magnitude == 0 && (k != 0 || exponent[0] != '+')) fail("zero needs E+0", kind, x, field);
        // The last digit weighs 10^(k - decimals): "1.234566E+07" in single gives 10^(7-6) = 10.
        unit = std::pow(10.0L, k - kind.decimals);
    }

    // The digits must stand for the value, to within half a last digit
    // (plus what the parse itself may lose).
    const long double written = std::strtold(std::string(body).c_str(), nullptr);
    // Half a last digit, widened slightly, plus a tiny relative margin for strtold. Example:
    // 12,345,665 written as 1.234566E+07 is off by 5 = 10/2, which the widening keeps inside.
    const long double slack = unit / 2 * (1 + 1e-9L) + std::fabs(written) * 1e-18L;
    if (std::fabs(written - (long double)magnitude) > slack) fail("digits do not stand for the value", kind, x, field);
}

void check_real(double x, const std::string& field, const layout& kind) {
    const std::string expected = reference::real_field(x, int(kind.width), kind.decimals, int(kind.exponent_digits));
    // Exact agreement with the reference comes first; the layout check then catches faults that
    // the two formatters share.
    if (field != expected) fail("differs from the reference", kind, x, field, expected);
    check_real_layout(x, field, kind);
}

void check_integer(std::int32_t value) {
    const std::string field = runtime::integer_field(value);
    const std::string digits = std::to_string(std::int64_t(value));
    // The field is the decimal right-aligned in 12 characters: -2147483648 has 11 characters, so
    // one blank comes before it.
    const std::string expected = std::string(12 - digits.size(), ' ') + digits;
    if (field != expected) {
        std::fprintf(stderr, "integer field of %d: got \"%s\", expected \"%s\"\n", int(value), field.c_str(),
                     expected.c_str());
        std::abort();
    }
}

// The reference must reproduce fields whose text is known before it may judge.
void check_reference(double x, const layout& kind, const char* known) {
    const std::string got = reference::real_field(x, int(kind.width), kind.decimals, int(kind.exponent_digits));
    if (got != known) fail("reference disagrees with a known field", kind, x, got, known);
}

}  // namespace

// Runs once before any input. It pins the reference to fields whose text is known, each at an edge
// of the rules.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    check_reference(double(0.1f), single_layout, "    1.000000E-01");
    check_reference(double(100.23f), single_layout, "      100.230003");
    // 12,345,665 lies exactly between two seven-digit values; the known text takes the lower.
    check_reference(12'345'665.0, single_layout, "    1.234566E+07");
    check_reference(double(std::nextafter(1.0f, 0.0f)), single_layout, "    9.999999E-01");
    // The double just below 10,000,000 stays in the fixed form with all 15 decimals.
    check_reference(std::nextafter(10'000'000.0, 0.0), double_layout, "  9999999.999999998137355");
    // Negative zero is written as plain zero in exponent form.
    check_reference(-0.0, double_layout, "   0.000000000000000E+000");
    return 0;
}

// Up to 8 bytes, zero-padded: the double of all 8, the floats and integers
// of each half.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    unsigned char bytes[8] = {};
    // Shorter inputs leave the remaining bytes zero; bytes past the eighth are ignored.
    if (size > 0) std::memcpy(bytes, data, size < 8 ? size : 8);
    std::uint64_t bits;
    std::memcpy(&bits, bytes, 8);

    // Any 64-bit pattern is tested, so NaNs, infinities and subnormals are reached too.
    const double d = std::bit_cast<double>(bits);
    check_real(d, runtime::real_field(d), double_layout);
    // The low and the high 32 bits are each checked both as a float and as an int32.
    for (std::uint32_t half : {std::uint32_t(bits), std::uint32_t(bits >> 32)}) {
        const float f = std::bit_cast<float>(half);
        check_real(double(f), runtime::real_field(f), single_layout);
        check_integer(std::bit_cast<std::int32_t>(half));
    }
    return 0;
}
