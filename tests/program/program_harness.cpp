#include "program_harness.h"

#include "runtime/reset.h"
#include "runtime/run_end.h"
#include "tools/stream_generator.h"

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

std::unique_ptr<runtime::sample_stream> constant_stream(double value, float sigr, std::int32_t npuls) {
    auto stream = std::make_unique<runtime::sample_stream>();
    stream->samples.fill(value);
    stream->sigr = sigr;
    stream->npuls = npuls;
    return stream;
}

void write_analyser_stream(const runtime::sample_stream& stream) {
    ASSERT_TRUE(tools::write_stream_file("datatok05.dat", stream));
}

}  // namespace program_test
