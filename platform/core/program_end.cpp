// The main routine's thread from start to the end-of-program question.
#include <stdexcept>
#include <string>

#include "core/backend.h"
#include "core/core.h"
#include "core/main_routine_exit.h"
#include "core/window_state.h"
#include "platform/message_box.h"
#include "platform/program.h"

namespace platform {

namespace {

// "dir/vostran05.exe" -> "vostran05"
std::string program_file_name(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    // The dot is looked for only after the last slash: "a.b/prog" stays "prog", "x.tar.gz" becomes
    // "x.tar", and dot > 0 keeps ".profile" whole.
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
    return std::string(path);
}

box_request end_question(int exit_code, std::string_view program_path) {
    box_request question;
    question.title = program_file_name(program_path);
    // For exit code 3 this reads "Program Terminated with exit code 3", with "Exit Window?" on the
    // next line.
    question.text = "Program Terminated with exit code " + std::to_string(exit_code) + "\n" + "Exit Window?";
    question.icon = box_icon::warning;
    question.buttons = box_buttons::yes_no;
    // The default answer is No, which keeps the window and its last picture.
    question.preselected = box_answer::no;
    return question;
}

}  // namespace

// Throws instead of returning, so the main routine's thread unwinds to run_main_routine's catch
// from any depth.
[[noreturn]] void end_program(int exit_code) { throw core::program_ended{exit_code}; }

void beep() { backend::beep(); }

void say_on_stderr(std::string_view line) { backend::say_on_stderr(line); }

box_answer message_box(const box_request& request) { return backend::show_message_box(request); }

// status_on_close reads this code if the window closes before the program ends.
void failing_with(int exit_code) { core::the_window().failing_code.publish(exit_code); }

void own_run_state(const run_state_owner& owner) {
    core::window_state& s = core::the_window();
    std::lock_guard guard(s.lock);
    core::window_data& w = s.data;
    // An owner whose two functions are both already known is kept only once, so a second
    // registration does nothing.
    for (int i = 0; i < w.run_owner_count; ++i) {
        const run_state_owner& known = w.run_owners[std::size_t(i)];
        if (known.end_of_run == owner.end_of_run && known.fresh_run == owner.fresh_run) return;
    }
    // The owners sit in a fixed array, so one more distinct owner than max_run_state_owners throws
    // length_error.
    if (w.run_owner_count == max_run_state_owners)
        throw std::length_error("more than " + std::to_string(max_run_state_owners) + " libraries keep run state");
    w.run_owners[std::size_t(w.run_owner_count++)] = owner;
}

namespace core {

void run_main_routine(const std::function<void()>& routine, std::string_view program_path) {
    int exit_code = 0;
    try {
        // A plain return leaves the exit code at 0.
        routine();
    } catch (const program_ended& ended) {
        exit_code = ended.exit_code;
    } catch (const window_closed_while_running&) {
        // When the window was closed, the owners' ends, the exit code and the question are all
        // skipped.
        return;
    }
    // What the libraries' run state owes comes before the question: a
    // line feed still owed shows in the window behind it.
    call_run_owners(&run_state_owner::end_of_run);
    // Published before the question, so status_on_close, which takes no lock, reports this code if
    // the window closes while the question is shown.
    the_window().exit_code.publish(exit_code);
    // Yes ends through finish, which does not return; No returns to the back end.
    if (backend::show_message_box(end_question(exit_code, program_path)) == box_answer::yes) backend::finish(exit_code);
}

std::optional<int> program_exit_code() { return the_window().exit_code.read(); }

int status_on_close() {
    const window_state& s = the_window();
    // An ended program's code comes before a failing code; with neither, closed_before_end_status
    // (2) is used.
    if (const std::optional<int> ended = s.exit_code.read()) return *ended;
    return s.failing_code.read().value_or(closed_before_end_status);
}

}  // namespace core

}  // namespace platform
