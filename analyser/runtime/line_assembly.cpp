// Lays a list of items out in lines of 79 characters, the control column
// included.
#include <string>
#include <vector>

#include "analyser/free_format.h"

namespace analyser {
namespace {

constexpr std::size_t line_room = 79;

struct line_builder {
    std::vector<std::string> lines;
    std::string line;
    bool text_may_lead = true;  // nothing placed yet in this line

    void send() {
        lines.push_back(line);
        line.clear();
        text_may_lead = true;
    }

    void place_number(const std::string& field) {
        if (field.size() > line_room - line.size()) send();
        line += field;
        text_may_lead = false;
    }

    void place_text(std::string_view text) {
        if (text_may_lead) line += ' ';
        text_may_lead = false;
        // A text longer than the room fills the line and goes on in the next
        // one, again after an added blank.
        while (text.size() > line_room - line.size()) {
            const std::size_t fits = line_room - line.size();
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

std::vector<std::string> assemble_lines(std::initializer_list<item> items) {
    line_builder builder;
    for (const item& each : items) {
        if (const auto* text = std::get_if<std::string_view>(&each)) builder.place_text(*text);
        else if (const auto* integer = std::get_if<std::int32_t>(&each)) builder.place_number(integer_field(*integer));
        else if (const auto* single = std::get_if<float>(&each)) builder.place_number(real_field(*single));
        else builder.place_number(real_field(std::get<double>(each)));
    }
    builder.send();
    return builder.lines;
}

}  // namespace analyser
