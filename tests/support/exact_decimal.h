// An independent reference for the real fields: the exact decimal
// expansion of a binary floating-point value, by big-integer arithmetic,
// rounded digit by digit. Slow, but shares nothing with the run-time.
#pragma once
#include <string>

namespace reference {

// The field of a finite or non-finite value with the given layout.
std::string real_field(double value, int width, int decimals, int exponent_digits);

}  // namespace reference
