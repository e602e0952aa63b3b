"""The window lost for good while a program runs: the X server killed (at
a pause, under a box, or at any moment of the start), our connection
killed (xdotool windowkill), the window or a message box destroyed
(xdotool windowclose), and the ending signals, one or two at once. Each
ends the process within a second with exactly one line on stderr and a
nonzero status: the closing one (2 before the program has ended, its exit
code after; 1 when the program had not started or had failed on a file),
or the signal's.

Usage: window_lost.py SCENARIO (see SCENARIOS)
Programs from the environment: VOSTRAN05, MURVAT2E, MAKE_STREAM, X_GRAB.
"""
import ctypes
import os
import signal
import subprocess
import time

from e2e import (CLOSED_STATUS, FAILURE_STATUS, ONE_SECOND, analyser_at_start, expect_end, make_test_stream, run,
                 scenario, under_error_box, under_question)
from xsession import PROGRAM_TITLE, Failure, XSession, tool

# Moments after the exec at which the server goes, every 10 ms: before the
# connection, inside SDL's start, while the window is made, while the
# program sets up and draws, at its first pause. Each stage lasts a few
# tens of milliseconds, so each is met whatever the machine's speed.
KILL_DELAYS = tuple(ms / 1000 for ms in range(0, 400, 10))


def lost_display_line(session):
    return f'lost the connection to the display "{session.env["DISPLAY"]}"'


def server_killed_at_pause(session):
    process, _ = analyser_at_start(session)
    line = lost_display_line(session)
    session.kill_server()
    expect_end(session, process, CLOSED_STATUS, line)
    if os.path.exists(session.path("sp.dat")):
        raise Failure("sp.dat was written")


def server_killed_under_error_box(session):
    """The run failed on its file: the status stays 1, never the closing one."""
    process, _, _ = under_error_box(session)
    line = lost_display_line(session)
    session.kill_server()
    expect_end(session, process, FAILURE_STATUS, line)


def question_box_killed(session):
    """The program has ended with exit code 1: the status is that code."""
    process, question, _ = under_question(session)
    session.run(["xdotool", "windowkill", question])
    expect_end(session, process, 1, lost_display_line(session))


def window_destroyed_at_pause(session):
    process, window = analyser_at_start(session)
    session.run(["xdotool", "windowclose", window])
    expect_end(session, process, CLOSED_STATUS, "the window was destroyed")


def window_destroyed_under_question(session):
    process, _, _ = under_question(session)
    window = session.find_window(PROGRAM_TITLE)
    session.run(["xdotool", "windowclose", window])
    expect_end(session, process, 1, "the window was destroyed")


def error_box_destroyed(session):
    process, box, _ = under_error_box(session)
    session.run(["xdotool", "windowclose", box])
    expect_end(session, process, FAILURE_STATUS, "the message box was destroyed")


def server_killed_during_start(program):
    """The server killed at several moments of the start, each in a session
    of its own: every run ends within a second with one line of the
    program's own (Xlib's text and exit never reach it), status 2 once its
    window was lost, 1 when it could not start."""
    @scenario(session=False)
    def killed():
        statuses = []
        for delay in KILL_DELAYS:
            with XSession(f"{program}-killed-after-{int(delay * 1000)}ms") as session:
                make_test_stream(session, program)
                process = session.start([tool(program.upper())])
                time.sleep(delay)
                session.kill_server()
                try:
                    status = process.wait(ONE_SECOND)
                except subprocess.TimeoutExpired:
                    raise Failure(f"killed {delay * 1000:.0f} ms after the start, {program} did not end") from None
                lines = session.output(program).splitlines()
                lost = f'{program}: lost the connection to the display "{session.env["DISPLAY"]}"'
                allowed = {FAILURE_STATUS, CLOSED_STATUS} if lines == [lost] else {FAILURE_STATUS}
                if len(lines) != 1 or not lines[0].startswith(f"{program}: ") or status not in allowed:
                    raise Failure(f"killed {delay * 1000:.0f} ms after the start: status {status}, stderr {lines}")
                statuses.append(status)
        print(f"statuses when killed 0, 10, ... ms after the start: {statuses}")
    return killed


def two_signals(to_two_threads):
    """SIGTERM and SIGHUP sent together, to the process or each to a thread
    of its own: one line, naming the signal that the status names."""
    def scenario(session):
        process, _ = analyser_at_start(session)
        if to_two_threads:
            threads = sorted(int(t) for t in os.listdir(f"/proc/{process.pid}/task"))
            if len(threads) < 2:
                raise Failure(f"vostran05 runs {len(threads)} thread(s), expected two at least")
            tgkill = ctypes.CDLL(None, use_errno=True).tgkill
            tgkill(process.pid, threads[0], signal.SIGTERM)
            tgkill(process.pid, threads[1], signal.SIGHUP)
        else:
            os.kill(process.pid, signal.SIGTERM)
            os.kill(process.pid, signal.SIGHUP)
        try:
            status = process.wait(ONE_SECOND)
        except subprocess.TimeoutExpired:
            raise Failure("the signals did not end vostran05") from None
        if -status not in (signal.SIGTERM, signal.SIGHUP):
            raise Failure(f"status {status}, expected one of the two signals'")
        expect_end(session, process, status, f"ended by {signal.Signals(-status).name}")
    return scenario


def signal_at_pause(number):
    def scenario(session):
        process, _ = analyser_at_start(session)
        process.send_signal(number)
        expect_end(session, process, -number, f"ended by {signal.Signals(number).name}")
    return scenario


def sigterm_under_error_box(session):
    process, _, _ = under_error_box(session)
    process.send_signal(signal.SIGTERM)
    expect_end(session, process, -signal.SIGTERM, "ended by SIGTERM")


SCENARIOS = {
    "server_killed_at_pause": server_killed_at_pause,
    "server_killed_under_error_box": server_killed_under_error_box,
    "question_box_killed": question_box_killed,
    "window_destroyed_at_pause": window_destroyed_at_pause,
    "window_destroyed_under_question": window_destroyed_under_question,
    "error_box_destroyed": error_box_destroyed,
    "sigterm_at_pause": signal_at_pause(signal.SIGTERM),
    "sigint_at_pause": signal_at_pause(signal.SIGINT),
    "sighup_at_pause": signal_at_pause(signal.SIGHUP),
    "sigquit_at_pause": signal_at_pause(signal.SIGQUIT),
    "sigusr1_at_pause": signal_at_pause(signal.SIGUSR1),
    "two_signals_at_once": two_signals(to_two_threads=False),
    "two_signals_to_two_threads": two_signals(to_two_threads=True),
    "server_killed_during_start_vostran05": server_killed_during_start("vostran05"),
    "server_killed_during_start_murvat2e": server_killed_during_start("murvat2e"),
    "sigterm_under_error_box": sigterm_under_error_box,
}


if __name__ == "__main__":
    run(SCENARIOS)
