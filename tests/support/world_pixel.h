// The tests' own answer to which pixel a world point lands on, worked out
// apart from the platform: the world window's lower left corner on the
// viewport's lower left, (viewport span / world span) pixels a world unit,
// halves rounded away from zero.
#pragma once

namespace world_pixel {

struct pixel {
    int column;
    int row;
};

// A square viewport low..high both ways (the programs' m/8 .. 7m/8) showing
// the world window x1..x2, y1..y2.
struct view {
    int low, high;
    double x1, y1, x2, y2;
};

inline int round_half_away(double t) { return t > 0 ? int(t + 0.5) : int(t - 0.5); }

inline int column_of(const view& v, double x) {
    return v.low + round_half_away((x - v.x1) * (double(v.high - v.low) / (v.x2 - v.x1)));
}

inline int row_of(const view& v, double y) {
    return v.high - round_half_away((y - v.y1) * (double(v.high - v.low) / (v.y2 - v.y1)));
}

inline pixel of(const view& v, double x, double y) { return {column_of(v, x), row_of(v, y)}; }

}  // namespace world_pixel
