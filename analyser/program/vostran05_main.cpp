#include "platform/program.h"
#include "program/analyser_run.h"
#include "runtime/run_end.h"

void program_main() {
    static analyser::analyser_data data;
    analyser::run_analysis(data);
    runtime::end_run(0);
}
