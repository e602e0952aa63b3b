// A fresh run-time for the next program run in the same process, as tests
// run many: what one run leaves behind never reaches the next.
#pragma once

namespace runtime {

// No line feed owed, every file still registered closed (without a word),
// the window record blank: the run-time as a new program finds it.
void reset();

}  // namespace runtime
