// Viewport, world window, drawing colour, points and the clear.
#include <algorithm>
#include <utility>

#include "core/window_state.h"
#include "platform/graphics.h"

namespace platform {

namespace {

// Drawing calls come often; the set-up check is one atomic load.
core::window_state& configured_window() {
    core::window_state& s = core::the_window();
    // setup_tried is set at the start of every _setwindowconfig, whether it succeeds or not, so a
    // failed set-up is not tried again here.
    if (!s.setup_tried.load(std::memory_order_acquire)) core::ensure_configured();
    return s;
}

}  // namespace

std::int16_t _setviewport(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    core::window_state& s = configured_window();
    std::lock_guard guard(s.lock);
    core::window_data& w = s.data;
    // Each edge is clamped to the picture: in a 640-pixel-wide picture, right 671 becomes 639.
    w.mapping.left = std::max<int>(left, 0);
    w.mapping.top = std::max<int>(top, 0);
    w.mapping.right = std::min<int>(right, w.width - 1);
    w.mapping.bottom = std::min<int>(bottom, w.height - 1);
    // The scales depend on both the viewport and the world window, so each setter recomputes them.
    core::update_scales(w);
    return 1;
}

std::int16_t _setwindow(bool invert, double x1, double y1, double x2, double y2) {
    // A zero-width or zero-height world window has no scale: it is refused with 0 and nothing
    // changes.
    if (x1 == x2 || y1 == y2) return 0;
    // The corners may come in either order; after the swaps x1 < x2 and y1 < y2, so (0, 5.1, 1,
    // -0.1) keeps y1 -0.1 and y2 5.1.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    core::window_state& s = configured_window();
    std::lock_guard guard(s.lock);
    core::window_data& w = s.data;
    w.x1 = x1;
    w.y1 = y1;
    w.x2 = x2;
    w.y2 = y2;
    w.mapping.y_up = invert;
    core::update_scales(w);
    return 1;
}

colour _setcolorrgb(colour rgb) {
    core::window_state& s = configured_window();
    std::lock_guard guard(s.lock);
    const colour previous = colour(s.data.colour);
    // Only the low 24 bits are kept, the 0x00BBGGRR layout of the picture's pixels.
    s.data.colour = std::uint32_t(rgb) & 0xFFFFFFu;
    return previous;
}

colour _setpixel_w(double x, double y) {
    core::window_state& s = configured_window();
    std::lock_guard guard(s.lock);
    core::window_data& w = s.data;
    int column = 0, row = 0;
    // A point that to_pixel does not map gives -1 and leaves the picture untouched.
    if (!w.mapping.to_pixel(x, y, column, row)) return -1;
    // Row-major, computed in size_t so the product cannot overflow int: row 2, column 5 of a
    // 640-wide picture is index 1285.
    std::uint32_t& pixel = w.picture[std::size_t(row) * std::size_t(w.width) + std::size_t(column)];
    const colour previous = colour(pixel);
    pixel = w.colour;
    core::mark_dirty(w);
    return previous;
}

void _clearscreen(int area) {
    // Only the whole-screen clear is handled; any other area value does nothing.
    if (area != GCLEARSCREEN) return;
    core::window_state& s = configured_window();
    std::lock_guard guard(s.lock);
    core::window_data& w = s.data;
    std::fill(w.picture.begin(), w.picture.end(), core::black);
    // The text cells are blanked and the text position goes back to row 1, column 1 together with
    // the pixels.
    std::fill(w.cells.begin(), w.cells.end(), ' ');
    w.text_row = 1;
    w.text_column = 1;
    core::mark_dirty(w);
}

}  // namespace platform
