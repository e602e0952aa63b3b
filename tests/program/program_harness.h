// What the analyser program tests share: a private working directory per
// test, the analyser run on a headless picture, and reading the window's
// text rows and the files the run leaves.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "outcome_text.h"
#include "platform/headless.h"
#include "program/analyser_run.h"
#include "runtime/sample_stream.h"
#include "scratch_directory.h"
#include "stream_fixture.h"

namespace program_test {

namespace headless = platform::headless;

// Each test runs in a fresh directory of its own, removed afterwards; the
// run's data (about 8.5 MB) is a fresh, zeroed heap block per test.
class analyser_test : public ::testing::Test {
protected:
    // Runs the analyser as vostran05 does: the run, then the end
    // with exit code 0. The picture is 1024 x 768 unless the script says
    // otherwise.
    headless::outcome run_analyser(headless::script script);

    scratch::working_directory directory;
    std::unique_ptr<analyser::analyser_data> data = std::make_unique<analyser::analyser_data>();
};

using stream_fixture::constant_stream;
using stream_fixture::write_stream;

using outcome_text::row;

using scratch::exists;
using scratch::read_file;
using scratch::write_file;

inline constexpr char end_question_ok[] = "Program Terminated with exit code 0\nExit Window?";
inline constexpr char end_question_error[] = "Program Terminated with exit code 1\nExit Window?";

}  // namespace program_test
