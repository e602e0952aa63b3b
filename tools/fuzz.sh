#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz/ with clang (preset fuzz) and
# runs them as its tests (ctest --preset fuzz), each for the given number of
# seconds (default 30) from a small seed corpus made on the spot. Prints the
# executions of each run; exits nonzero on a finding, whose input is kept
# in build-fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}

cd "$root"  # the presets are found in the source directory
cmake --preset fuzz -DFUZZ_SECONDS="$seconds" >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
ctest --preset fuzz --verbose
