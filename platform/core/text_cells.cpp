/*
 * Paints text cells into the window's pixel picture and keeps the character grid, cells, in step
 * with it. Rows and columns count from 1, and the text position may stand one past the last column
 * until the next character wraps it. When the bottom row is passed, line_feed scrolls the pixels
 * of the text area and the grid up one row together. Without a text area, put_character,
 * erase_previous_cell and line_feed do nothing.
 */
#include "core/text_cells.h"

#include <algorithm>
#include <cstring>

#include "core/backend.h"

namespace platform::core {

namespace {

std::uint32_t* cell_origin(window_data& w, int row, int column) {
    // A 1-based cell goes to its top-left pixel: with cell_width 8 and cell_height 16, row 2 and
    // column 3 start at y 16, x 16.
    const std::size_t y = std::size_t(row - 1) * cell_height;
    const std::size_t x = std::size_t(column - 1) * cell_width;
    return w.picture.data() + y * std::size_t(w.width) + x;
}

// Paints the cell's background black and the glyph's mask white.
void paint_cell(window_data& w, int row, int column, unsigned char character, const std::uint8_t* mask) {
    std::uint32_t* line = cell_origin(w, row, column);
    for (int y = 0; y < cell_height; ++y, line += w.width)
        for (int x = 0; x < cell_width; ++x) line[x] = mask != nullptr && mask[y * cell_width + x] != 0 ? white : black;
    w.cells[std::size_t(row - 1) * std::size_t(w.text_columns) + std::size_t(column - 1)] = char(character);
}

bool has_text_area(const window_data& w) { return w.text_columns > 0 && w.text_rows > 0; }

// The area of whole text cells moves up one cell height, plots included;
// the freed bottom row of cells turns black.
void scroll_text_area(window_data& w) {
    const std::size_t area_width = std::size_t(w.text_columns) * cell_width;
    const int area_height = w.text_rows * cell_height;
    // Each pixel row is copied from one cell height below, top to bottom, so every source is read
    // before it is overwritten; pixels right of the whole cells stay where they are.
    for (int y = 0; y + cell_height < area_height; ++y) {
        std::uint32_t* to = w.picture.data() + std::size_t(y) * std::size_t(w.width);
        std::memcpy(to, to + std::size_t(cell_height) * std::size_t(w.width), area_width * sizeof *to);
    }
    for (int y = area_height - cell_height; y < area_height; ++y) {
        std::uint32_t* line = w.picture.data() + std::size_t(y) * std::size_t(w.width);
        std::fill(line, line + area_width, black);
    }
    const std::size_t columns = std::size_t(w.text_columns);
    // The character grid moves up by one row of text_columns entries to match the pixels.
    std::copy(w.cells.begin() + std::ptrdiff_t(columns), w.cells.end(), w.cells.begin());
    std::fill(w.cells.end() - std::ptrdiff_t(columns), w.cells.end(), ' ');
}

}  // namespace

void put_character(window_data& w, unsigned char character) {
    if (!has_text_area(w)) return;
    // The wrap is put off: after the last column is written, text_column is text_columns + 1, and
    // only the next character moves to a new row, so a full line does not scroll early.
    if (w.text_column > w.text_columns) {
        w.text_column = 1;
        line_feed(w);
    }
    paint_cell(w, w.text_row, w.text_column, character, backend::glyph_mask(character));
    ++w.text_column;
    mark_dirty(w);
}

void erase_previous_cell(window_data& w) {
    if (!has_text_area(w)) return;
    if (w.text_column > 1) {
        --w.text_column;
    } else if (w.text_row > 1) {
        --w.text_row;
        w.text_column = w.text_columns;
    } else {
        // At row 1, column 1 no earlier cell is left in the window.
        return;  // the character has scrolled out of the window
    }
    paint_cell(w, w.text_row, w.text_column, ' ', nullptr);
    mark_dirty(w);
}

void carriage_return(window_data& w) { w.text_column = 1; }

void line_feed(window_data& w) {
    if (!has_text_area(w)) return;
    if (w.text_row < w.text_rows) {
        ++w.text_row;
        return;
    }
    // From the last row the position stays on the last row and the text area scrolls beneath it.
    w.text_row = w.text_rows;
    scroll_text_area(w);
    mark_dirty(w);
}

}  // namespace platform::core
