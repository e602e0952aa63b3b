#include "analyser/analyser_run.h"
#include "analyser/run_end.h"
#include "platform/program.h"

void program_main()
{
    static analyser::analyser_data data;
    analyser::run_analysis(data);
    analyser::end_run(0);
}
