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

pids=()
log=$(mktemp -d)
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$log"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$log/display" >/dev/null 2>&1 &
pids+=($!)
# Xvfb writes the display number and a newline once it is ready.
for _ in $(seq 100); do (($(wc -l <"$log/display") > 0)) && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$log/display")
export SDL_VIDEODRIVER=x11

"$analyser" >"$log/out" 2>&1 &
analyser_pid=$!
pids+=($analyser_pid)

shot() { xwd -root -silent | convert xwd:- "$1"; }
# Whether text row $2 (from 1) of screenshot $1 shows any character.
row_inked() { (($(convert "$1" -crop "640x16+0+$((16 * ($2 - 1)))" +repage -format '%[max]' info:) > 0)); }
wait_for_pause() {  # name, the test that tells the pause is reached
    local name=$1; shift
    for _ in $(seq 300); do
        shot "$log/now.png"
        if "$@" "$log/now.png"; then
            sleep 0.3
            shot "pause-$name.png"
            echo "screenshot: $demo/pause-$name.png"
            return 0
        fi
        sleep 0.1
    done
    echo "vostran05 did not reach its $name pause" >&2
    exit 1
}
at_start() { row_inked "$1" 1; }
at_stop() { row_inked "$1" 4 && ! row_inked "$1" 2; }
at_report() { row_inked "$1" 2 && row_inked "$1" 4; }

wait_for_pause 1-start at_start
xdotool key Return
wait_for_pause 2-stop at_stop
xdotool key Return
wait_for_pause 3-report at_report
xdotool key Return

# The end-of-program question: Yes (one step left of the preselected No).
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^vostran05$' | head -n1)
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Left Return
wait "$analyser_pid" && status=0 || status=$?
echo "vostran05 ended with exit status $status"
echo "sp.dat: $demo/sp.dat"
exit "$status"
