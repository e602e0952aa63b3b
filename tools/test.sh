#!/usr/bin/env bash
# Builds and runs every test: the Release build (unit tests and the end-to-end
# tests in Xvfb), then the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the platform's threading tests under
# ThreadSanitizer, and a short bounded run of each fuzzer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
phase() { echo "=== $* ($(date +%T))"; }

phase setup
bash "$root/tools/setup.sh"
phase build
bash "$root/tools/build.sh"
phase tests
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

sanitized() {  # build dir, flags, targets ("all" for every one), ctest selection...
    local dir=$1 flags=$2 targets=$3; shift 3
    phase "$dir"
    cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=Debug -DBUILD_BENCHMARKS=OFF \
        -DCMAKE_CXX_FLAGS="$flags -fno-omit-frame-pointer" >/dev/null
    cmake --build "$root/$dir" -j"$jobs" --target $targets
    ctest --test-dir "$root/$dir" --output-on-failure -j"$jobs" "$@"
}
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
sanitized build-asan "-fsanitize=address,undefined -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS" all -LE e2e
export TSAN_OPTIONS=halt_on_error=1
sanitized build-tsan "-fsanitize=thread" "platform_tests runtime_flow_tests" -L threading

phase fuzz
if [[ -f "$root/tools/fuzz.sh" ]]; then
    bash "$root/tools/fuzz.sh" 30
fi
echo "all tests passed"
