/*
 * Reads what a headless run left for the user to see: one text row with its trailing blanks
 * trimmed, whether every row is blank, and the first run-time error box.
 */
#include "outcome_text.h"

namespace outcome_text {

std::string row(const platform::headless::outcome& run, int number) {
    // Rows count from 1; at() throws for a row outside the run.
    const std::string& text = run.text_rows.at(std::size_t(number - 1));
    // An all-blank row gives npos + 1 = 0, hence an empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

bool blank(const platform::headless::outcome& run) {
    for (const std::string& text : run.text_rows)
        if (text.find_first_not_of(' ') != std::string::npos) return false;
    return true;
}

std::string error_report(const platform::headless::outcome& run) {
    for (const platform::headless::box_record& box : run.boxes)
        if (box.request.title == "pulsert run-time error " && box.request.text.find("severe (") != std::string::npos)
            return box.request.text;
    return {};
}

}  // namespace outcome_text
