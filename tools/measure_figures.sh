#!/usr/bin/env bash
# Figures of the programs in Xvfb: launch of vostran05 to "start" on the
# screen, Enter to the next viewer page presented in the window (timed by
# bench/presentation/page_latency), and the peak memory of a full
# scripted run of each program. Usage: tools/measure_figures.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake --build "$build" -j"$(nproc)" --target vostran05 murvat2e murvat5 make_stream x_grab x_bell_watch page_latency >/dev/null
# The X session code shared with the end-to-end tests is found through
# PYTHONPATH, as CTest hands it to them.
PYTHONPATH="$root/tools/python" PYTHONDONTWRITEBYTECODE=1 python3 "$root/bench/startup/measure_figures.py" "$build" "${1:-5}"
