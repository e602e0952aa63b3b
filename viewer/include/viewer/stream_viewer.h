// The stream viewer: the first 80,000 samples of a sample stream file, as
// 100 pages of 800 points, a pause and a clear after each page.
#pragma once

#include "runtime/sample_stream.h"

namespace viewer {

inline constexpr int page_size = 800;
inline constexpr int page_count = 100;

// Draws page `page` (1 to 100) of the stream: for each sample a light grey
// zero-line point, then the white sample point.
void draw_page(const runtime::sample_stream& stream, int page);

// The whole viewer run on the named file: window set-up, read, world
// window, the pages. Returns after the last page's pause and clear.
void run_viewer(const char* file_name, runtime::sample_stream& stream);

}  // namespace viewer
