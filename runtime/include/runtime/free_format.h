// Free-format text output: the layout of every message line and of the
// lines of "sp.dat".
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace runtime {

// A text, an integer (12 columns), a single-precision real (16 columns)
// or a double-precision real (25 columns). The caller picks the kind.
using item = std::variant<std::string_view, std::int32_t, float, double>;

std::string integer_field(std::int32_t value);
std::string real_field(float value);
std::string real_field(double value);

// Where a line goes decides its room: a window line that begins with a
// number holds 78 characters, every other line 79.
enum class destination { window, file };

// The lines the items make, each beginning with its control column (the
// added blank of a leading text, or a leading number's first blank).
std::vector<std::string> assemble_lines(destination to, std::initializer_list<item> items);

}  // namespace runtime
