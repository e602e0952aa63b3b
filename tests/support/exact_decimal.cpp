#include "exact_decimal.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace reference {
namespace {

// A non-negative integer as decimal digits, least significant first.
using digits = std::vector<int>;

void multiply(digits& n, std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (int& d : n) {
        const std::uint64_t product = std::uint64_t(d) * factor + carry;
        d = int(product % 10);
        carry = product / 10;
    }
    while (carry > 0) {
        n.push_back(int(carry % 10));
        carry /= 10;
    }
}

std::uint64_t power_of_five(int k) {
    std::uint64_t p = 1;
    while (k-- > 0) p *= 5;
    return p;
}

digits from_integer(std::uint64_t value) {
    digits n;
    while (value > 0) {
        n.push_back(int(value % 10));
        value /= 10;
    }
    return n;
}

// The exact value as its decimal digits, most significant first, with
// point_position digits before the decimal point (may be <= 0 or beyond
// the string, meaning leading or trailing zeros).
struct decimal {
    std::string significant;  // no leading zero; empty for zero
    int point_position = 0;
};

decimal exact_decimal(double magnitude) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = int(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    int exponent;
    if (biased == 0) {
        exponent = -1074;
    } else {
        mantissa |= std::uint64_t(1) << 52;
        exponent = biased - 1075;
    }
    digits n = from_integer(mantissa);
    int decimals_after_point = 0;
    if (exponent >= 0) {
        for (int left = exponent; left > 0; left -= 30) multiply(n, std::uint64_t(1) << (left < 30 ? left : 30));
    } else {
        // m / 2^k = m * 5^k / 10^k
        for (int left = -exponent; left > 0; left -= 13) multiply(n, power_of_five(left < 13 ? left : 13));
        decimals_after_point = -exponent;
    }
    decimal result;
    for (auto it = n.rbegin(); it != n.rend(); ++it) result.significant += char('0' + *it);
    result.point_position = int(result.significant.size()) - decimals_after_point;
    return result;
}

// Keeps the first keep digits of a digit string that goes on with rest,
// rounded to nearest with ties to even. Returns true when the rounding
// carried out of the first digit (the kept digits then are "1000...").
bool round_digits(std::string& kept, const std::string& rest) {
    bool up = false;
    if (!rest.empty()) {
        if (rest[0] > '5') up = true;
        else if (rest[0] == '5') {
            const bool beyond = rest.find_first_not_of('0', 1) != std::string::npos;
            const bool odd = !kept.empty() && (kept.back() - '0') % 2 == 1;
            up = beyond || odd;
        }
    }
    if (!up) return false;
    for (std::size_t i = kept.size(); i-- > 0;) {
        if (kept[i] == '9') kept[i] = '0';
        else {
            ++kept[i];
            return false;
        }
    }
    kept.insert(kept.begin(), '1');
    return true;
}

std::string pad_left(const std::string& s, int width) { return std::string(std::size_t(width) - s.size(), ' ') + s; }
std::string pad_right(const std::string& s, int width) { return s + std::string(std::size_t(width) - s.size(), ' '); }

// The digit at position i of the expansion (0 = the first digit of the
// significant string), zero outside it.
char digit_at(const decimal& d, long i) {
    return i >= 0 && i < long(d.significant.size()) ? d.significant[std::size_t(i)] : '0';
}

std::string fixed(const decimal& d, int decimals) {
    // Integer part digits followed by the decimals, as one digit string.
    std::string kept;
    for (long i = 0; i < d.point_position + decimals; ++i) kept += digit_at(d, i);
    std::string rest;
    for (long i = d.point_position + decimals; i < long(d.significant.size()); ++i) rest += digit_at(d, i);
    const bool carried = round_digits(kept, rest);
    const std::size_t integer_digits = std::size_t(d.point_position + (carried ? 1 : 0));
    return kept.substr(0, integer_digits) + "." + kept.substr(integer_digits);
}

std::string scientific(const decimal& d, int decimals, int exponent_digits) {
    std::string kept = d.significant.substr(0, std::size_t(decimals + 1));
    while (int(kept.size()) < decimals + 1) kept += '0';
    const std::string rest = d.significant.size() > kept.size() ? d.significant.substr(kept.size()) : "";
    int k = d.point_position - 1;
    if (round_digits(kept, rest)) {
        kept.pop_back();
        ++k;
    }
    std::string e = std::to_string(k < 0 ? -k : k);
    e = std::string(std::size_t(exponent_digits) - e.size(), '0') + e;
    return kept.substr(0, 1) + "." + kept.substr(1) + "E" + (k < 0 ? "-" : "+") + e;
}

}  // namespace

std::string real_field(double value, int width, int decimals, int exponent_digits) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = bits >> 63;
    const std::uint64_t magnitude_bits = bits & ~(std::uint64_t(1) << 63);
    const std::uint64_t infinity_bits = std::uint64_t(0x7FF) << 52;
    if (magnitude_bits > infinity_bits) return pad_right(" NaN", width);
    if (magnitude_bits == infinity_bits) return pad_right(negative ? " -Infinity" : " Infinity", width);
    if (magnitude_bits == 0)
        return pad_left(
            "0." + std::string(std::size_t(decimals), '0') + "E+" + std::string(std::size_t(exponent_digits), '0'),
            width);

    const decimal d = exact_decimal(std::bit_cast<double>(magnitude_bits));
    // Fixed form exactly when the integer part has one to seven digits.
    const bool fixed_form = d.point_position >= 1 && d.point_position <= 7;
    const std::string body = fixed_form ? fixed(d, decimals) : scientific(d, decimals, exponent_digits);
    return pad_left((negative ? "-" : "") + body, width);
}

}  // namespace reference
