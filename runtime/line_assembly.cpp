// Lays a list of items out in lines of 79 characters, the control column
// included; a window line that begins with a number has one less.
#include <string>
#include <vector>

#include "runtime/free_format.h"

namespace runtime {
namespace {

constexpr std::size_t line_room = 79;

struct line_builder {
    explicit line_builder(destination where) : to(where) {}

    destination to;
    std::vector<std::string> lines;
    std::string line;
    bool text_may_lead = true;  // nothing placed yet in this line
    bool number_leads = false;

    // In the window the control column is one column of the 79: a leading
    // text's added blank is it, while a leading number's field starts in it
    // and so takes one column of the room that its text would have had.
    std::size_t room() const { return to == destination::window && number_leads ? line_room - 1 : line_room; }

    void send() {
        lines.push_back(line);
        line.clear();
        text_may_lead = true;
        number_leads = false;
    }

    void place_number(const std::string& field) {
        if (!text_may_lead && field.size() > room() - line.size()) send();
        if (text_may_lead) number_leads = true;
        line += field;
        text_may_lead = false;
    }

    void place_text(std::string_view text) {
        if (text_may_lead) line += ' ';
        text_may_lead = false;
        // A text longer than the room fills the line and goes on in the next
        // one, again after an added blank.
        while (text.size() > room() - line.size()) {
            const std::size_t fits = room() - line.size();
            line.append(text.substr(0, fits));
            text.remove_prefix(fits);
            send();
            line += ' ';
            text_may_lead = false;
        }
        line.append(text);
    }
};

}  // namespace

std::vector<std::string> assemble_lines(destination to, std::initializer_list<item> items) {
    line_builder builder(to);
    for (const item& each : items) {
        if (const auto* text = std::get_if<std::string_view>(&each)) builder.place_text(*text);
        else if (const auto* integer = std::get_if<std::int32_t>(&each)) builder.place_number(integer_field(*integer));
        else if (const auto* single = std::get_if<float>(&each)) builder.place_number(real_field(*single));
        else builder.place_number(real_field(std::get<double>(each)));
    }
    builder.send();
    return builder.lines;
}

}  // namespace runtime
