// Fatal file errors: a box per report, then the program ended with exit
// code 1 (which closes every file).
#include "runtime/file_errors.h"

#include <cerrno>
#include <cstring>

#include "platform/message_box.h"
#include "platform/program.h"

namespace runtime {
namespace {

void show_box(const std::string& line) {
    // Every box here ends the run with 1: a window closed or lost while it
    // is up must not turn the failure into "closed by the user".
    platform::failing_with(1);
    platform::box_request request;
    request.title = std::string(runtime_tag) + " run-time error ";
    request.text = line;
    request.icon = platform::box_icon::error;
    request.buttons = platform::box_buttons::ok;
    request.preselected = platform::box_answer::ok;
    platform::message_box(request);
}

// The system error box: the operating system's own words for its error.
void show_system_error(int os_error) { show_box(std::string(runtime_tag) + ": " + std::strerror(os_error)); }

std::string with_unit_and_file(const char* what, int unit, const std::string& name) {
    return std::string(what) + ", unit " + std::to_string(unit) + ", file " + name;
}

}  // namespace

int open_error_number(int os_error) {
    switch (os_error) {
    case ENOENT:
        return 602;
    case EACCES:
    case EPERM:
    case EROFS:
        return 600;
    case EMFILE:
    case ENFILE:
        return 603;
    default:
        return 30;
    }
}

void report_fatal_file_error(int number, const std::string& text) {
    show_box(std::string(runtime_tag) + ": severe (" + std::to_string(number) + "): " + text);
    platform::end_program(1);
}

void fatal_open_error(int os_error, int unit, const std::string& name) {
    const int number = open_error_number(os_error);
    switch (number) {
    case 602:
        report_fatal_file_error(number, "file not found");
    case 600:
        report_fatal_file_error(number, "access not allowed");
    case 603:
        report_fatal_file_error(number, "too many open files");
    default:
        show_system_error(os_error);
        report_fatal_file_error(number, with_unit_and_file("open failure", unit, name));
    }
}

void fatal_read_error(int os_error, int unit, const std::string& name) {
    if (os_error == 0) report_fatal_file_error(24, with_unit_and_file("end-of-file during read", unit, name));
    show_system_error(os_error);
    report_fatal_file_error(39, with_unit_and_file("error during read", unit, name));
}

void fatal_write_error(int os_error, int unit, const std::string& name) {
    if (os_error != 0) show_system_error(os_error);
    report_fatal_file_error(38, with_unit_and_file("error during write", unit, name));
}

}  // namespace runtime
