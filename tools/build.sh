#!/usr/bin/env bash
# Configures and builds into build/ (preset release: the programs, tests and
# benchmarks).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
