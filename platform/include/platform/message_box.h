// Modal message boxes owned by the program's window.
#pragma once
#include <string>

namespace platform {

enum class box_icon { error, warning };
enum class box_buttons { ok, yes_no };
enum class box_answer { ok, yes, no };

struct box_request {
    std::string title;
    std::string text;  // lines separated by '\n'
    box_icon icon = box_icon::error;
    box_buttons buttons = box_buttons::ok;
    box_answer preselected = box_answer::ok;
};

// Shows the box and waits until it is answered; the window takes no
// input meanwhile. Called from the main routine's thread.
box_answer message_box(const box_request& request);

}  // namespace platform
