// make_stream <file> [--seed N] [--rate pulses-per-sample]
//             [--amplitude A | --amplitudes a,b,...] [--sigma S]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tools/stream_generator.h"

namespace {

// Exit status 2 is for bad arguments, apart from the 1 used when the file cannot be written.
int usage() {
    std::fputs(
        "usage: make_stream <file> [--seed N] [--rate pulses-per-sample]"
        " [--amplitude A | --amplitudes a,b,...] [--sigma S]\n",
        stderr);
    return 2;
}

bool parse_number(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // Rejects empty text, trailing characters as in "0.5x", and infinite or NaN results such as
    // "inf" or "1e400".
    return !text.empty() && *end == '\0' && std::isfinite(value);
}

bool parse_list(const std::string& text, std::vector<double>& values) {
    values.clear();
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        double value = 0.0;
        if (!parse_number(item, value)) return false;
        values.push_back(value);
    }
    // An empty item, as in "1,,2", fails through parse_number. Text with no items gives an empty
    // list and fails too.
    return !values.empty();
}

}  // namespace

int main(int argc, char** argv) {
    // A file name that looks like an option is a typo (or --help), not a
    // file to create.
    if (argc < 2 || argv[1][0] == '-') return usage();
    const std::string path = argv[1];
    tools::stream_settings settings;

    for (int a = 2; a < argc; ++a) {
        const std::string option = argv[a];
        // Every option takes a value, so an option in last place is an error.
        if (a + 1 >= argc) return usage();
        const std::string value = argv[++a];
        double number = 0.0;
        if (option == "--seed") {
            char* end = nullptr;
            settings.seed = std::strtoull(value.c_str(), &end, 10);
            // Empty text, or characters left after the digits, are refused.
            if (value.empty() || *end != '\0') return usage();
        } else if (option == "--rate" && parse_number(value, number) && number >= 0.0 && number <= 1.0) {
            settings.rate = number;
        } else if (option == "--amplitude" && parse_number(value, number)) {
            settings.amplitudes = {number};
        } else if (option == "--amplitudes" && parse_list(value, settings.amplitudes)) {
        } else if (option == "--sigma" && parse_number(value, number) && number >= 0.0) {
            settings.sigma = float(number);
        } else {
            return usage();
        }
    }

    // The stream holds 1,000,005 doubles, so it goes on the heap rather than the stack.
    const auto stream = std::make_unique<runtime::sample_stream>();
    tools::generate_stream(settings, *stream);
    if (!tools::write_stream_file(path, *stream)) {
        std::fprintf(stderr, "make_stream: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("%s: %d pulses, sigma %g\n", path.c_str(), stream->npuls, double(stream->sigr));
    return 0;
}
