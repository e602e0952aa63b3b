#!/bin/bash
# The end-to-end tests skip (status 77) when the X server or the key sender
# is missing, except under CI (CI=true), where they fail: a skip there would
# count as a pass. Both kinds of test are run with a PATH that has every
# tool they use before that check, and no Xvfb, xdotool or openbox.
# Usage: skip_under_ci.sh PLATFORM_E2E_SCRIPT PROGRAMS_E2E_DIR PYTHON
set -u
platform_script=$1 programs_dir=$2
# The interpreter itself, not a launcher that looks for it on the PATH.
python=$("$3" -c 'import sys; print(sys.executable)') || { echo "FAIL: no Python"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in basename cat dirname grep head mkdir mktemp rm; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done

failures=0
expect() {  # wanted status, description, command...
    local want=$1 what=$2; shift 2
    (cd "$work" && "$@") >"$work/log" 2>&1
    local got=$?
    if ((got != want)); then
        echo "FAIL: $what: status $got, expected $want"
        sed 's/^/    /' "$work/log"
        failures=$((failures + 1))
    else
        echo "ok: $what: status $got"
    fi
}

platform=(/bin/bash "$platform_script" answer_yes /nonexistent/probe /nonexistent/closer)
programs=("$python" "$programs_dir/viewer_pages.py" murvat2e)

expect 77 "platform test, no CI" env -u CI PATH="$work/bin" "${platform[@]}"
expect 1 "platform test, CI=true" env PATH="$work/bin" CI=true "${platform[@]}"
expect 77 "programs test, no CI" env -u CI PATH="$work/bin" "${programs[@]}"
expect 1 "programs test, CI=true" env PATH="$work/bin" CI=true "${programs[@]}"
expect 77 "programs test, CI=false" env PATH="$work/bin" CI=false "${programs[@]}"

((failures == 0)) || exit 1
echo PASS
