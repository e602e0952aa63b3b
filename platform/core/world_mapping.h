// World coordinates to picture pixels over the viewport. Pure arithmetic,
// kept apart from the window state so it can be tested alone.
#pragma once

namespace platform::core {

struct world_mapping {
    // The viewport, inclusive, already clamped to the picture; empty when
    // right < left or bottom < top.
    int left = 0, top = 0, right = -1, bottom = -1;
    // The world window's low corner and the scales formed from it.
    double x_lo = 0.0, y_lo = 0.0;
    double sx = 1.0, sy = 1.0;
    bool y_up = true;

    // Offsets beyond this many pixels can never land in a viewport of a
    // 16-bit picture; refusing them first keeps the int conversion defined
    // (and turns NaN and infinities away, whose comparisons are false).
    static constexpr double offset_limit = 1.0e6;

    // Halves away from zero: t > 0 gives trunc(t + 0.5), t <= 0 trunc(t - 0.5).
    static bool round_offset(double t, int& rounded) {
        if (!(t > -offset_limit && t < offset_limit)) return false;
        rounded = t > 0.0 ? static_cast<int>(t + 0.5) : static_cast<int>(t - 0.5);
        return true;
    }

    // The pixel for world (x, y); false when it falls outside the viewport
    // or a coordinate is not a finite number.
    bool to_pixel(double x, double y, int& column, int& row) const {
        int ru = 0, rv = 0;
        if (!round_offset((x - x_lo) * sx, ru) || !round_offset((y - y_lo) * sy, rv)) return false;
        column = left + ru;
        row = y_up ? bottom - rv : top + rv;
        return column >= left && column <= right && row >= top && row <= bottom;
    }
};

}  // namespace platform::core
