/*
 * The program's entry point runs the analysis on data kept in static storage.
 */
#include "platform/program.h"
#include "program/analyser_run.h"

void program_main() {
    static analyser::analyser_data data;
    analyser::run_analysis(data);
}
