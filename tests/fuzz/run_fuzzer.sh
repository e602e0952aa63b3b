#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time from a small seed corpus made
# on the spot. Prints its executions; on a finding prints the log's end,
# keeps the input in FINDINGS and exits nonzero.
# Usage: run_fuzzer.sh FUZZER CORPUS SECONDS FINDINGS (CORPUS: fields or reader)
set -euo pipefail
fuzzer=$1 corpus=$2 seconds=$3 findings=$4
name=$(basename "$fuzzer")
# Sanitizer reports with a stack, and the first error ends the run.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seeds: a few bit patterns for the fields; for the reader, inputs whose
# first byte picks the size class (see fuzz_sample_stream_reader.cpp).
seed() {  # name, printf-escaped bytes
    printf "$2" >"$work/corpus/$1"
}
mkdir -p "$work/corpus" "$work/artifacts"
case $corpus in
fields)
    seed zero '\0\0\0\0\0\0\0\0'
    seed one_double '\0\0\0\0\0\0\360\077'
    seed one_single '\0\0\200\077'
    seed ten_million '\0\0\0\0\320\022\143\101'
    seed nan '\377\377\377\177\377\377\377\177'
    ;;
reader)
    seed empty '\0\0'
    seed header_only '\0\010'
    seed one_short '\1\047'
    seed whole '\1\050\101\102\103'
    seed longer '\1\070'
    seed any_length '\2\100\022\172\0\1\2\3'
    ;;
*)
    echo "run_fuzzer.sh: unknown corpus '$corpus' (fields or reader)" >&2
    exit 2
    ;;
esac

log="$work/$name.log"
# The reader's fuzzer writes its files under TMPDIR; libFuzzer's quick
# exit skips their removal, so they go with $work.
if TMPDIR="$work" "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" >"$log" 2>&1; then
    echo "$name: $(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}') executions, no finding"
else
    echo "$name: FINDING"
    tail -n 40 "$log"
    for artifact in "$work/artifacts"/*; do
        [[ -e $artifact ]] || continue
        mkdir -p "$findings"
        cp "$artifact" "$findings/"
        echo "input kept in $findings/$(basename "$artifact")"
    done
    exit 1
fi
