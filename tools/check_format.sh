#!/usr/bin/env bash
# Checks that every tracked C++ source and header is formatted as
# .clang-format says; prints each difference and exits nonzero if any.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "format: clean"
