#!/bin/bash
# End-to-end test of the desktop back end in a real X server.
# Usage: platform_e2e.sh SCENARIO PROBE X_CLOSE_WINDOW
# Screenshots go to ./e2e-shots/SCENARIO/ in the working directory.
set -u
scenario=$1 probe=$2 closer=$3

title=" high resolution gamma spectrometry"
title80=$(printf '%-80s' "$title")
box_title=$(basename "$probe")
box_title=${box_title%.*}
shots=$PWD/e2e-shots/$scenario
work=$(mktemp -d)
mkdir -p "$shots"
rm -f "$shots"/*.png

# The probe ends with _exit, which skips a sanitizer's failing exit status:
# its reports on stderr fail the test instead.
export TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")" && pwd)/tsan_suppressions.txt"
sanitizer_reports() { grep -E "ThreadSanitizer|AddressSanitizer|LeakSanitizer|runtime error:" "$work/err" 2>/dev/null; }

pids=()
cleanup() {
    if [[ -s $work/err ]]; then echo "--- probe stderr"; cat "$work/err"; fi
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; wait "${pids[i]}" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- probe stdout"; cat "$work/out" 2>/dev/null
    if [[ -n ${DISPLAY:-} ]]; then echo "--- windows"; xwininfo -root -tree 2>&1 | grep -v "has no name" | head -20; fi
    exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds=$1; shift
    local end=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}

if [[ $scenario == no_display ]]; then
    # No X server to talk to, and no SDL_VIDEODRIVER that would keep SDL
    # from its invisible drivers: the program must say so at once and fail,
    # creating nothing.
    probe_name=$(basename "$probe")
    for display in unset :65000; do
        empty=$work/cwd-$display
        mkdir -p "$empty"
        if [[ $display == unset ]]; then
            expected="$probe_name: no display: DISPLAY is not set"
            (cd "$empty" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 1 "$probe") >"$work/out" 2>"$work/err"
        else
            expected="$probe_name: cannot open the display \"$display\""
            (cd "$empty" && exec env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=$display timeout 1 "$probe") >"$work/out" 2>"$work/err"
        fi
        status=$?
        ((status != 124)) || fail "still running a second later with DISPLAY $display"
        ((status == 1)) || fail "status $status with DISPLAY $display, expected 1"
        [[ $(tail -n1 "$work/err") == "$expected" ]] || fail "DISPLAY $display: stderr ends with [$(tail -n1 "$work/err")], expected [$expected]"
        [[ ! -s $work/out ]] || fail "the main routine ran without a display"
        [[ -z $(ls -A "$empty") ]] || fail "files created without a display: $(ls -A "$empty")"
        sanitizer_reports && fail "sanitizer reports"
    done
    echo "PASS $scenario"
    exit 0
fi

# Nobody reads a skip under CI (CI=true): there a test that cannot run fails.
skip() {
    [[ ${CI:-} =~ ^[Tt][Rr][Uu][Ee]$ ]] && fail "$*, and under CI a test that cannot run fails"
    echo "SKIP: $*"
    exit 77
}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || skip "$tool missing"
done
for tool in xwd convert xprop xwininfo; do
    command -v "$tool" >/dev/null || fail "$tool missing"
done

# Xvfb picks a free display number itself and tells it on fd 3; -noreset
# keeps it from restarting (and refusing clients) whenever the last client
# goes, such as a probe of ours.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
# Only a whole line is the number: "1" may be the start of "13".
display_told() { [[ -f $work/display ]] && (($(wc -l <"$work/display") >= 1)); }
wait_for 10 display_told || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$work/display")
unset WAYLAND_DISPLAY
wait_for 10 bash -c "xdotool getdisplaygeometry >/dev/null 2>&1" || fail "Xvfb takes no clients"

with_wm=false
if [[ $scenario == leave_full_screen_* ]]; then
    command -v openbox >/dev/null || fail "openbox missing"
    openbox --sm-disable >/dev/null 2>&1 &
    pids+=($!)
    wait_for 10 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"
    with_wm=true
fi

shot() { xwd -root -silent | convert xwd:- "$shots/$1.png"; }
pixel() { convert "$shots/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n1 | grep -o '#[0-9A-F]\{6\}'; }
cell_ink() { convert "$shots/$1.png" -crop "8x16+$2+$3" +repage -format '%[max]' info:; }
expect_pixel() { local got; got=$(pixel "$1" "$2" "$3"); [[ $got == "$4" ]] || fail "$1: pixel ($2,$3) is $got, expected $4"; }
# Text cell (row, column), both from 1: inked or blank.
expect_cell() {
    local x=$((8 * ($3 - 1))) y=$((16 * ($2 - 1))) ink
    ink=$(cell_ink "$1" "$x" "$y")
    if [[ $4 == inked ]]; then ((ink > 0)) || fail "$1: cell ($2,$3) is blank"
    else ((ink == 0)) || fail "$1: cell ($2,$3) is not blank"; fi
}
# The first visible window whose name matches, waiting up to $2 seconds.
# Polls instead of "search --sync": a window manager creating and dropping
# its frames meanwhile can make one search fail with BadWindow.
find_window() {
    local end=$((SECONDS + $2)) found
    while ((SECONDS <= end)); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
        [[ -n $found ]] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}
probe_running() { kill -0 "$probe_pid" 2>/dev/null; }
out_has() { grep -q "$1" "$work/out"; }
probe_status() { wait "$probe_pid"; echo $?; }
window_state() { xprop -id "$window" _NET_WM_STATE 2>/dev/null; }

if [[ $scenario == question_without_window ]]; then
    # The program ends before it shows a window: after No there is no
    # window left to close, so the process ends with the exit code.
    PROBE_EXIT_CODE=4 PROBE_NO_WINDOW=1 "$probe" >"$work/out" 2>"$work/err" &
    probe_pid=$!
    pids+=($probe_pid)
    box=$(find_window "^$box_title\$" 60) || fail "no end-of-program question"
    xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 && fail "a program window appeared"
    sleep 0.3
    shot question
    xdotool key Return
    wait_for 30 bash -c "! kill -0 $probe_pid 2>/dev/null" || fail "No left a process without a window"
    status=$(probe_status)
    ((status == 4)) || fail "status $status, expected the exit code 4"
    sanitizer_reports && fail "sanitizer reports"
    echo "PASS $scenario"
    exit 0
fi

[[ $scenario == error_box_then_question ]] && export PROBE_ERROR_BOX=1
PROBE_EXIT_CODE=3 "$probe" >"$work/out" 2>"$work/err" &
probe_pid=$!
pids+=($probe_pid)

window=$(find_window "$title" 60) || fail "the window did not appear"
wait_for 30 out_has "^pause 1024x768" || fail "the probe did not reach its pause with a 1024x768 picture"

if ! $with_wm; then
    # Full screen, pixel for pixel: the text on row 1 and the points where
    # the square viewport of a 768-pixel-high picture puts them.
    points_shown() { shot at_pause && [[ $(pixel at_pause 671 95) == "#00FF00" ]]; }
    wait_for 20 points_shown || fail "the picture did not reach the screen"
    expect_pixel at_pause 143 660 "#FFFFFF"
    expect_pixel at_pause 383 549 "#FFFF00"
    expect_pixel at_pause 95 671 "#FF0000"
    expect_pixel at_pause 671 95 "#00FF00"
    expect_pixel at_pause 144 660 "#000000"
    expect_pixel at_pause 1023 767 "#000000"
    for column in 1 2 3 4 5; do expect_cell at_pause 1 "$column" inked; done
    expect_cell at_pause 1 6 blank
    expect_cell at_pause 2 1 blank
    geometry=$(xwininfo -id "$window" | grep -E 'Absolute|Width|Height' | tr -s ' ' | tr '\n' ' ')
    [[ $geometry == *"upper-left X: 0 "*"upper-left Y: 0 "*"Width: 1024 "*"Height: 768 "* ]] ||
        fail "the window does not cover the screen: $geometry"
fi

case $scenario in
answer_yes | answer_no_then_close)
    xdotool type --delay 30 "abc"
    echoed() { shot typed && [[ $(cell_ink typed 16 16) -gt 0 ]]; }
    wait_for 20 echoed || fail "typed characters were not echoed"
    expect_cell typed 2 1 inked
    expect_cell typed 2 2 inked
    expect_cell typed 2 3 inked
    expect_cell typed 2 4 blank
    xdotool key BackSpace
    erased() { shot erased && [[ $(cell_ink erased 16 16) -eq 0 ]]; }
    wait_for 20 erased || fail "Backspace did not erase the last character"
    expect_cell erased 2 2 inked
    xdotool key Return
    wait_for 20 out_has "pause ended" || fail "Enter did not end the pause"

    box=$(find_window "^$box_title\$" 30) || fail "no end-of-program question"
        sleep 0.3
    shot question
    eval "$(xdotool getwindowgeometry --shell "$box")"
    ((X + WIDTH / 2 >= 500 && X + WIDTH / 2 <= 524 && Y + HEIGHT / 2 >= 372 && Y + HEIGHT / 2 <= 396)) ||
        fail "the question is not centred over the window: $X,$Y ${WIDTH}x$HEIGHT"
    # The program's text is still there beneath it.
    expect_cell question 1 1 inked

    if [[ $scenario == answer_yes ]]; then
        xdotool key Tab
        sleep 0.3
        shot yes_marked
        xdotool key Return
        wait_for 30 bash -c "! kill -0 $probe_pid 2>/dev/null" || fail "Yes did not end the process"
        status=$(probe_status)
        ((status == 3)) || fail "Yes ended with status $status, expected the exit code 3"
    else
        xdotool key Return
        sleep 1
        probe_running || fail "No ended the process"
        xdotool search --onlyvisible --name "^$box_title\$" >/dev/null 2>&1 && fail "the question stayed after No"
        shot after_no
        expect_cell after_no 1 1 inked
        expect_pixel after_no 383 549 "#FFFF00"
        "$closer" "$window"
        wait_for 30 bash -c "! kill -0 $probe_pid 2>/dev/null" || fail "closing the window did not end the process"
        status=$(probe_status)
        ((status == 3)) || fail "closing after No gave status $status, expected the exit code 3"
    fi
    ;;
close_during_pause)
    "$closer" "$window"
    wait_for 30 bash -c "! kill -0 $probe_pid 2>/dev/null" || fail "closing the window did not end the process"
    status=$(probe_status)
    ((status == 2)) || fail "closing during the pause gave status $status, expected 2"
    out_has "pause ended" && fail "the pause ended"
    ;;
error_box_then_question)
    xdotool key Return
    error_box=$(find_window "^probe run-time error \$" 30) || fail "no error box"
        sleep 0.3
    shot error_box
    eval "$(xdotool getwindowgeometry --shell "$error_box")"
    # The icon's top, inside the red circle and above the white cross.
    expect_pixel error_box $((X + 12 + 16)) $((Y + 12 + 2)) "#E81123"
    expect_pixel error_box $((X + 12 + 16)) $((Y + 12 + 16)) "#FFFFFF"
    xdotool search --onlyvisible --name "^$box_title\$" >/dev/null 2>&1 && fail "the question came before the error box was answered"
    xdotool key Escape
    find_window "^$box_title\$" 30 >/dev/null || fail "no question after the error box"
    xdotool search --onlyvisible --name "^probe run-time error \$" >/dev/null 2>&1 && fail "the error box stayed"
    xdotool key Tab Return
    wait_for 30 bash -c "! kill -0 $probe_pid 2>/dev/null" || fail "Yes did not end the process"
    status=$(probe_status)
    ((status == 3)) || fail "Yes ended with status $status, expected 3"
    ;;
leave_full_screen_*)
    wait_for 20 bash -c "xprop -id $window _NET_WM_STATE | grep -q FULLSCREEN" || fail "not full screen: $(window_state)"
    shot full_screen
    case $scenario in
    leave_full_screen_escape) xdotool key Escape ;;
    leave_full_screen_alt_enter) xdotool key alt+Return ;;
    leave_full_screen_click) xdotool mousemove 300 300 click 1 ;;
    esac
    left() { window_state | grep -q MAXIMIZED_VERT && ! window_state | grep -q FULLSCREEN; }
    wait_for 20 left || fail "did not leave full screen for a maximised window: $(window_state)"
    sleep 0.5
    shot maximised
    caption=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
    [[ $caption == "$title80" ]] || fail "caption is [$caption], expected the 80-character title"
    frame=$(xprop -id "$window" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$')
    top=$(cut -d, -f3 <<<"$frame" | tr -d ' ')
    ((top > 0)) || fail "no caption above the window: frame extents $frame"
    sleep 0.5
    out_has "pause ended" && fail "the key or click that left full screen reached the pause"
    probe_running || fail "the probe ended"
    xdotool key Return
    wait_for 20 out_has "pause ended" || fail "Enter did not end the pause after leaving full screen"
    box=$(find_window "^$box_title\$" 30) || fail "no end-of-program question"
    sleep 0.3
    shot question
    xdotool key Left Return
    wait_for 30 bash -c "! kill -0 $probe_pid 2>/dev/null" || fail "Yes did not end the process"
    status=$(probe_status)
    ((status == 3)) || fail "Yes ended with status $status, expected 3"
    ;;
*)
    fail "unknown scenario $scenario"
    ;;
esac
sanitizer_reports && fail "sanitizer reports"
echo "PASS $scenario"
