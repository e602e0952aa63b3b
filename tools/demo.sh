#!/usr/bin/env bash
# Builds the suite, writes demo sample streams into demo/ and runs the
# analyser there. With a display it opens its window for you to drive
# (Enter at each pause). Without one it runs under Xvfb, presses Enter at
# each pause itself and saves a screenshot of each pause.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh"

demo=$root/demo
mkdir -p "$demo"
make_stream=$root/build/tools/make_stream
"$make_stream" "$demo/datatok05.dat" --seed 5 --rate 0.001 --amplitudes 0.6,1.0,1.0,1.6 --sigma 0.02
"$make_stream" "$demo/datatok2e.dat" --seed 2 --rate 0.002 --amplitude 1.0 --sigma 0.02
"$make_stream" "$demo/datatok5.dat" --seed 7 --rate 0.004 --amplitudes 0.5,2.0 --sigma 0.05
cd "$demo"
rm -f sp.dat pause-*.png
analyser=$root/build/analyser/program/vostran05

if [[ -n ${DISPLAY:-} ]] && xdotool getdisplaygeometry >/dev/null 2>&1; then
    echo "vostran05 runs in demo/: press Enter at each pause."
    echo "The viewers: cd demo && ../build/viewer/murvat2e (or murvat5)."
    "$analyser" || true
    echo "sp.dat: $demo/sp.dat"
    exit 0
fi

# The X session code shared with the end-to-end tests (tools/python, found
# through PYTHONPATH as CTest hands it to them) starts Xvfb and drives the run.
exec env X_GRAB="$root/build/tests/e2e/x_grab" PYTHONPATH="$root/tools/python" PYTHONDONTWRITEBYTECODE=1 \
    python3 "$root/tools/demo_in_xvfb.py" "$analyser"
