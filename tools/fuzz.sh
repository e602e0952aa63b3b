#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz/ with clang (preset fuzz) and
# runs each for the given number of seconds (default 30) from a small seed
# corpus made on the spot. Prints the executions of each run; exits nonzero
# on a finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
build="$root/build-fuzz"

# The whole tree is compiled for coverage so the run-time's branches guide
# the fuzzers; only the fuzz targets themselves link libFuzzer's main.
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

status=0
run() {  # target, corpus
    bash "$root/tests/fuzz/run_fuzzer.sh" "$build/tests/fuzz/$1" "$2" "$seconds" "$build/findings" || status=1
}
run fuzz_number_fields fields
run fuzz_sample_stream_reader reader
exit $status
