"""Starts that cannot succeed, as the user meets them: no display, too few
file descriptors, too little memory. Each ends at once with one line on
stderr that names the program, what failed and why, and a nonzero status;
nothing aborts, nothing is created.

Usage: start_failures.py {no_display_vostran05,no_display_murvat2e,no_display_murvat5,
                          descriptor_limit,memory_limit}
Programs from the environment: VOSTRAN05, MURVAT2E, MURVAT5, MAKE_STREAM.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

from analyser_run import STREAM_OPTIONS
from xsession import Failure, XSession, main, require_tools, tool

FAILURE_STATUS = 1
ONE_SECOND = 1.0


def run_briefly(argv, env, cwd, limit=None, patience=ONE_SECOND):
    """Runs the program (under a ulimit option such as "-n 5"); returns
    (status, stderr lines, seconds). A program still running after
    `patience` seconds is ended with SIGTERM: status None."""
    if limit is not None:
        argv = ["bash", "-c", f'ulimit {limit} && exec "$0"', *argv]
    started = time.monotonic()
    with tempfile.TemporaryFile("w+") as err:
        process = subprocess.Popen(argv, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=err)
        try:
            status = process.wait(patience)
        except subprocess.TimeoutExpired:
            process.send_signal(signal.SIGTERM)
            process.wait(10)
            status = None
        seconds = time.monotonic() - started
        err.seek(0)
        return status, err.read().splitlines(), seconds


def expect_one_line(program, lines, start):
    """Of the lines on stderr, exactly one is the program's, the last one,
    and it begins as given."""
    own = [line for line in lines if line.startswith(program + ":")]
    if len(own) != 1 or lines[-1] != own[0]:
        raise Failure(f"expected one line of {program} at the end of stderr, got {lines}")
    if not own[0].startswith(f"{program}: {start}"):
        raise Failure(f"the line is {own[0]!r}, expected it to begin with {program}: {start}")
    if any("terminate called" in line or "Aborted" in line for line in lines):
        raise Failure(f"an abort on stderr: {lines}")
    return own[0]


def no_display(program):
    """DISPLAY unset, then naming a server that is not there; no
    SDL_VIDEODRIVER, so nothing keeps SDL from its off-screen drivers but
    the program itself."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    cases = [(env, "no display: DISPLAY is not set"),
             (dict(env, DISPLAY=":65000"), 'cannot open the display ":65000"')]
    for case_env, line in cases:
        work = tempfile.mkdtemp(prefix="e2e-no-display-")
        try:
            status, lines, seconds = run_briefly([tool(program.upper())], case_env, work)
            if status is None:
                raise Failure(f"{program} still ran after {ONE_SECOND} s without a display "
                              f"(DISPLAY={case_env.get('DISPLAY')}): {lines}")
            if status != FAILURE_STATUS:
                raise Failure(f"status {status}, expected {FAILURE_STATUS}")
            got = expect_one_line(program, lines, line)
            if got != f"{program}: {line}":
                raise Failure(f"the line is {got!r}, expected {program}: {line}")
            if os.listdir(work):
                raise Failure(f"files created without a display: {os.listdir(work)}")
        finally:
            subprocess.run(["rm", "-rf", work])


def scan_limits(limits, reason):
    """vostran05 under each limit: it starts (and then ends by SIGTERM with
    its line), or it fails at once with its one line naming the shortage.
    Some limits must make it fail; the largest must let it start."""
    require_tools()
    failures = set()
    with XSession() as session:
        subprocess.run([tool("MAKE_STREAM"), session.path("datatok05.dat")] + STREAM_OPTIONS,
                       check=True, stdout=subprocess.DEVNULL)
        started_under = []
        for limit in limits:
            status, lines, _ = run_briefly([tool("VOSTRAN05")], session.env, session.work, limit, 1.5)
            if status == 127 and any("error while loading shared libraries" in line for line in lines):
                continue  # the dynamic loader's own failure, before the program runs
            if status is None:
                expect_one_line("vostran05", lines, "ended by SIGTERM")
                started_under.append(limit)
            elif status == FAILURE_STATUS:
                line = expect_one_line("vostran05", lines, "")
                if not line.endswith(": " + reason):
                    raise Failure(f"under ulimit {limit}: {line!r} does not end with the reason {reason!r}")
                failures.add(line)
            else:
                raise Failure(f"under ulimit {limit}: status {status}, stderr {lines}")
            print(f"ulimit {limit}: {lines[-1] if lines else status}")
        if sorted(os.listdir(session.work)) != ["datatok05.dat"]:
            raise Failure(f"files created: {os.listdir(session.work)}")
    if not failures:
        raise Failure(f"no limit of {limits} made the start fail")
    if limits[-1] not in started_under:
        raise Failure(f"the program did not start under the largest limit {limits[-1]}")


def descriptor_limit():
    scan_limits([f"-n {n}" for n in range(4, 11)], "Too many open files")


def memory_limit():
    # Measured on a Release build: below about 38 MB the dynamic loader
    # fails; then the window's renderer, the program's thread and the
    # program's own arrays fail in turn; from about 54 MB it starts.
    scan_limits([f"-v {kb}" for kb in range(34000, 62001, 2000)], "Cannot allocate memory")


if __name__ == "__main__":
    scenarios = {f"no_display_{p}": (lambda p=p: no_display(p)) for p in ("vostran05", "murvat2e", "murvat5")}
    scenarios["descriptor_limit"] = descriptor_limit
    scenarios["memory_limit"] = memory_limit
    sys.exit(main(scenarios, sys.argv))
