#include "program_harness.h"

#include "runtime/reset.h"
#include "runtime/run_end.h"

namespace program_test {

headless::outcome analyser_test::run_analyser(headless::script script) {
    script.program_name = "vostran05";
    analyser::analyser_data& run_data = *data;
    runtime::reset();
    return headless::run(
        [&run_data] {
            analyser::run_analysis(run_data);
            runtime::end_run(0);
        },
        script);
}

}  // namespace program_test
