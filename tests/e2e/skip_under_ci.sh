#!/bin/bash
# The end-to-end tests skip (status 77) when the X server or the key sender
# is missing, except under CI (CI=true), where they fail: a skip there would
# count as a pass. Both kinds of test, the platform's and the programs', are
# run with a PATH that has no Xvfb, xdotool or openbox.
# Usage: skip_under_ci.sh PYTHON PLATFORM_E2E_SCRIPT PROGRAMS_E2E_SCRIPT
# (the session code found through PYTHONPATH, as CTest gives it)
set -u
# The interpreter itself, not a launcher that looks for it on the PATH.
python=$("$1" -c 'import sys; print(sys.executable)') || { echo "FAIL: no Python"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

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

for test in "platform $2 answer_yes" "programs $3 murvat2e"; do
    read -r kind script scenario <<<"$test"
    expect 77 "$kind test, no CI" env -u CI PATH="$work/bin" "$python" "$script" "$scenario"
    expect 1 "$kind test, CI=true" env PATH="$work/bin" CI=true "$python" "$script" "$scenario"
    expect 77 "$kind test, CI=false" env PATH="$work/bin" CI=false "$python" "$script" "$scenario"
done

((failures == 0)) || exit 1
echo PASS
