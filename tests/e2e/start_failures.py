"""Starts that cannot succeed, as the user meets them: no display, too few
file descriptors, too little memory, a display name that holds a line
feed. Each ends at once with one line on stderr that names the program,
what failed and why, and a nonzero status; nothing aborts, nothing is
created.

Usage: start_failures.py {no_display_vostran05,no_display_murvat2e,no_display_murvat5,
                          display_name_with_a_line_feed,
                          descriptor_limit,memory_limit}
Programs from the environment: VOSTRAN05, MURVAT2E, MURVAT5, MAKE_STREAM.
"""
import os

from e2e import (FAILURE_STATUS, expect_no_display, expect_one_line, make_test_stream, run, run_briefly, scenario,
                 without_display)
from xsession import Failure, tool


def scan_limits(limits, reason):
    """vostran05 under each limit: it starts (and then ends by SIGTERM with
    its line), or it fails at once with its one line naming the shortage.
    Some limits must make it fail; the largest must let it start."""
    def scan(session):
        failures = set()
        make_test_stream(session, "vostran05")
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
    return scan


def no_display(program):
    """No display, and no SDL_VIDEODRIVER: nothing keeps SDL from its
    off-screen drivers but the program itself."""
    return scenario(session=False)(lambda: expect_no_display(tool(program.upper())))


@scenario(session=False)
def display_name_with_a_line_feed():
    """A display name that holds a line feed is written escaped: it cannot
    split the line, nor forge a second one."""
    env = dict(without_display(), DISPLAY=":399\nvostran05: injected")
    status, lines, _ = run_briefly([tool("VOSTRAN05")], env, "/")
    expected = 'vostran05: cannot open the display ":399\\nvostran05: injected"'
    if status != FAILURE_STATUS or lines != [expected]:
        raise Failure(f"status {status}, stderr {lines}; expected {FAILURE_STATUS} and the one line {expected}")


SCENARIOS = {
    "no_display_vostran05": no_display("vostran05"),
    "no_display_murvat2e": no_display("murvat2e"),
    "no_display_murvat5": no_display("murvat5"),
    "display_name_with_a_line_feed": display_name_with_a_line_feed,
    "descriptor_limit": scan_limits([f"-n {n}" for n in range(4, 11)], "Too many open files"),
    # Measured on a Release build: below about 38 MB the dynamic loader
    # fails; then the window's renderer, the program's thread and the
    # program's own arrays fail in turn; from about 54 MB it starts.
    "memory_limit": scan_limits([f"-v {kb}" for kb in range(34000, 62001, 2000)], "Cannot allocate memory"),
}


if __name__ == "__main__":
    run(SCENARIOS)
