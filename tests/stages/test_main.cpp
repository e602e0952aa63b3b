/*
 * Runs the tests, unless the variable named by read_only_child_variable is set; then the process
 * serves only as the read-only folder child.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "stage_harness.h"

int main(int argc, char** argv) {
    if (const char* folder = std::getenv(stages_test::read_only_child_variable))
        return stages_test::read_only_folder_child(folder);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
