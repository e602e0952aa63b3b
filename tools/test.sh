#!/usr/bin/env bash
# Builds and runs every test: the Release build (unit tests and the end-to-end
# tests in Xvfb), then the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the platform's threading tests under
# ThreadSanitizer, and a short bounded run of each fuzzer; first of all, that
# every source is formatted as .clang-format says.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"  # the presets are found in the source directory
jobs=$(nproc)
phase() { echo "=== $* ($(date +%T))"; }

phase setup
bash "$root/tools/setup.sh"
phase format
bash "$root/tools/check_format.sh"
phase build
bash "$root/tools/build.sh"
phase tests
ctest --preset release -j"$jobs"

sanitized() {  # preset: its build directory, flags, targets and test selection
    phase "build-$1"
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j"$jobs"
    ctest --preset "$1" -j"$jobs"
}
sanitized asan
sanitized tsan

phase fuzz
bash "$root/tools/fuzz.sh" 30
echo "all tests passed"
