/*
 * Runs the analyser on this test's heap data headlessly, with the script's program name set to
 * vostran05.
 */
#include "program_harness.h"

namespace program_test {

headless::outcome analyser_test::run_analyser(headless::script script) {
    script.program_name = "vostran05";
    analyser::analyser_data& run_data = *data;
    return headless::run([&run_data] { analyser::run_analysis(run_data); }, script);
}

}  // namespace program_test
