// The window configuration record: the layout the programs hand the
// platform and receive back, fixed byte for byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

#pragma pack(push, 1)
struct windowconfig {
    std::int16_t pixel_width;     // -1: screen width
    std::int16_t pixel_height;    // -1: screen height
    std::int16_t text_columns;    // -1: pixel width / cell width
    std::int16_t text_rows;       // -1: pixel height / cell height
    std::int16_t colour_count;    // -1: display colours, at most 256
    std::int32_t font_size;       // -1: default cell; read back as width << 16 | height
    char title[80];               // all 80 characters, no terminating zero
    std::int16_t bits_per_pixel;  // filled by the platform
    std::int16_t zero_word;       // filled by the platform: always 0
    std::int16_t mode;            // filled by the platform
    std::uint8_t zero_bytes[8];   // filled by the platform: always 0
    std::uint8_t untouched[40];   // never written by the platform
};
#pragma pack(pop)

static_assert(sizeof(windowconfig) == 148);
static_assert(offsetof(windowconfig, pixel_width) == 0);
static_assert(offsetof(windowconfig, pixel_height) == 2);
static_assert(offsetof(windowconfig, text_columns) == 4);
static_assert(offsetof(windowconfig, text_rows) == 6);
static_assert(offsetof(windowconfig, colour_count) == 8);
static_assert(offsetof(windowconfig, font_size) == 10);
static_assert(offsetof(windowconfig, title) == 14);
static_assert(offsetof(windowconfig, bits_per_pixel) == 94);
static_assert(offsetof(windowconfig, zero_word) == 96);
static_assert(offsetof(windowconfig, mode) == 98);
static_assert(offsetof(windowconfig, zero_bytes) == 100);
static_assert(offsetof(windowconfig, untouched) == 108);

// The record that asks for every platform default (-1 in each field the
// platform may choose), titled `title`: blank-filled to all 80
// characters, no terminating zero; a longer title is cut.
constexpr windowconfig default_window_record(std::string_view title = {}) {
    windowconfig record{};
    record.pixel_width = record.pixel_height = -1;
    record.text_columns = record.text_rows = -1;
    record.colour_count = -1;
    record.font_size = -1;
    for (std::size_t k = 0; k < sizeof record.title; ++k) record.title[k] = k < title.size() ? title[k] : ' ';
    return record;
}

// The default text cell.
inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;

}  // namespace platform
