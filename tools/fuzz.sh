#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz/ with clang and runs each for
# the given number of seconds (default 30) from a small seed corpus made on
# the spot. Prints the executions of each run; exits nonzero on a finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
build="$root/build-fuzz"
targets=(fuzz_number_fields fuzz_sample_stream_reader)

# The whole tree is compiled for coverage so the run-time's branches guide
# the fuzzers; only the fuzz targets themselves link libFuzzer's main.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_FUZZERS=ON -DBUILD_BENCHMARKS=OFF \
    -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" >/dev/null
cmake --build "$build" --target "${targets[@]}" -j"$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seeds: a few bit patterns for the fields; for the reader, inputs whose
# first byte picks the size class (see fuzz_sample_stream_reader.cpp).
seed() {  # corpus, name, printf-escaped bytes
    mkdir -p "$work/$1"
    printf "$3" >"$work/$1/$2"
}
seed fields zero '\0\0\0\0\0\0\0\0'
seed fields one_double '\0\0\0\0\0\0\360\077'
seed fields one_single '\0\0\200\077'
seed fields ten_million '\0\0\0\0\320\022\143\101'
seed fields nan '\377\377\377\177\377\377\377\177'
seed reader empty '\0\0'
seed reader header_only '\0\010'
seed reader one_short '\1\047'
seed reader whole '\1\050\101\102\103'
seed reader longer '\1\070'
seed reader any_length '\2\100\022\172\0\1\2\3'

status=0
run() {  # target, corpus
    local log="$work/$1.log"
    mkdir -p "$work/$1.artifacts"
    # The reader's fuzzer writes its files under TMPDIR; libFuzzer's quick
    # exit skips their removal, so they go with $work.
    if TMPDIR="$work" "$build/tests/fuzz/$1" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$work/$1.artifacts/" "$work/$2" >"$log" 2>&1; then
        echo "$1: $(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}') executions, no finding"
    else
        status=1
        echo "$1: FINDING"
        tail -n 40 "$log"
        for artifact in "$work/$1.artifacts"/*; do
            [[ -e $artifact ]] || continue
            mkdir -p "$build/findings"
            cp "$artifact" "$build/findings/"
            echo "input kept in $build/findings/$(basename "$artifact")"
        done
    fi
}
run fuzz_number_fields fields
run fuzz_sample_stream_reader reader
exit $status
