/*
 * Paints a laid-out box into a fresh pixel buffer. A private canvas clips every write to the box,
 * and paint_box draws on it in the order background, icon, text lines, buttons, each layer over
 * the last, before handing the buffer out. Icons are computed pixel by pixel from geometry, and
 * text is stamped from the window font's glyph bitmaps.
 */
#include "box_painting.h"

#include <cmath>
#include <cstdlib>

namespace platform::sdl {

namespace {

class canvas {
public:
    canvas(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height)) {}

    // Writes outside the box are dropped, so shapes and text that run past an edge are clipped
    // rather than landing on other rows.
    void set(int x, int y, std::uint32_t colour) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = colour;
    }

    void fill(const box_rect& r, std::uint32_t colour) {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) set(x, y, colour);
    }

    // The four edges overlap at the corners and lie wholly inside r, so a thicker frame eats
    // further into the fill.
    void frame(const box_rect& r, int thickness, std::uint32_t colour) {
        fill({r.x, r.y, r.w, thickness}, colour);
        fill({r.x, r.y + r.h - thickness, r.w, thickness}, colour);
        fill({r.x, r.y, thickness, r.h}, colour);
        fill({r.x + r.w - thickness, r.y, thickness, r.h}, colour);
    }

    // Each byte picks a glyph, a row-major bitmap glyph_width cells wide; set cells are drawn, and
    // clear ones leave the pixel beneath unchanged.
    void text(int x, int y, const std::string& characters, const window_font& font, std::uint32_t colour) {
        for (unsigned char c : characters) {
            const glyph& g = font.glyphs[c];
            for (int gy = 0; gy < glyph_height; ++gy)
                for (int gx = 0; gx < glyph_width; ++gx)
                    if (g[std::size_t(gy * glyph_width + gx)]) set(x + gx, y + gy, colour);
            x += glyph_width;
        }
    }

    // Moves the buffer out and leaves the canvas empty, so take it only once, after all drawing.
    std::vector<std::uint32_t> take() { return std::move(pixels_); }

private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};

// Icons are drawn on a 32 x 32 grid, each pixel judged at its centre.
void paint_error_icon(canvas& c, const box_rect& at) {
    const double centre = at.w / 2.0, radius = at.w / 2.0 - 0.5;
    for (int y = 0; y < at.h; ++y)
        for (int x = 0; x < at.w; ++x) {
            const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            // The centre pixel (16,16) has dx = dy = 0.5, so it lies on both diagonals and is
            // drawn white.
            if (dx * dx + dy * dy > radius * radius) continue;
            // The white X: both diagonals, 3 pixels thick, inside a square of 16.
            const bool on_cross = std::abs(dx) <= 8.0 && std::abs(dy) <= 8.0 &&
                                  (std::abs(dx - dy) <= 2.0 || std::abs(dx + dy) <= 2.0);
            c.set(at.x + x, at.y + y, on_cross ? box_colours::white : box_colours::error_red);
        }
}

void paint_warning_icon(canvas& c, const box_rect& at) {
    const double centre = at.w / 2.0;
    const int top = 1, bottom = at.h - 2;
    for (int y = top; y <= bottom; ++y) {
        // The half width grows linearly. On a 32-pixel icon, rows 1 to 30 give 30 steps: row 1 has
        // half 0.52 and covers x 15 and 16, and row 30 has half 15.5 and covers all 32.
        const double half = (centre - 0.5) * (y - top + 1) / double(bottom - top + 1);
        for (int x = 0; x < at.w; ++x)
            if (std::abs(x + 0.5 - centre) <= half) c.set(at.x + x, at.y + y, box_colours::warning_yellow);
    }
    // The black "!": a bar and a dot on the triangle's axis.
    const int bar_x = at.x + at.w / 2 - 1;
    c.fill({bar_x, at.y + 10, 2, 12}, box_colours::black);
    c.fill({bar_x, at.y + 24, 2, 3}, box_colours::black);
}

}  // namespace

std::vector<std::uint32_t> paint_box(const box_layout& layout, box_icon icon, int marked, const window_font& font) {
    canvas c(layout.width, layout.height);
    c.fill({0, 0, layout.width, layout.height}, box_colours::background);

    if (icon == box_icon::error) paint_error_icon(c, layout.icon);
    else paint_warning_icon(c, layout.icon);

    for (std::size_t i = 0; i < layout.lines.size(); ++i)
        c.text(layout.text_x, layout.text_y + int(i) * glyph_height, layout.lines[i], font, box_colours::text);

    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        const box_button& b = layout.buttons[i];
        c.fill(b.area, box_colours::button_face);
        // A marked value that matches no index, such as -1, leaves every button with the plain
        // one-pixel edge.
        if (int(i) == marked) c.frame(b.area, 2, box_colours::marked_edge);
        else c.frame(b.area, 1, box_colours::button_edge);
        const int label_width = int(b.label.size()) * glyph_width;
        // A label wider than its button gets a negative offset and spills past both edges.
        c.text(b.area.x + (b.area.w - label_width) / 2, b.area.y + (b.area.h - glyph_height) / 2, b.label, font,
               box_colours::text);
    }
    return c.take();
}

}  // namespace platform::sdl
