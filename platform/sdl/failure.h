// A start-up step or a window that could not be made: what failed, and the
// library's own words for why (empty when it has none). Steps return it,
// empty on success.
#pragma once
#include <string>

namespace platform::sdl {

struct failure {
    std::string what;
    std::string detail;
};

}  // namespace platform::sdl
