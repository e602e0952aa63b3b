// What the user read in a headless run: the window's text rows and the
// error report box.
#pragma once
#include <string>

#include "platform/headless.h"

namespace outcome_text {

// Row `number` (from 1) of the window text, trailing blanks dropped.
std::string row(const platform::headless::outcome& run, int number);

// No character anywhere in the window.
bool blank(const platform::headless::outcome& run);

// The text of the run-time's error report box ("... severe (N): ..."),
// empty when there was none; its system error box is passed over.
std::string error_report(const platform::headless::outcome& run);

}  // namespace outcome_text
