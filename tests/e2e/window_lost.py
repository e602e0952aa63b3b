"""The window lost for good while a program runs: the X server killed, our
connection killed (xdotool windowkill), the window or a message box
destroyed (xdotool windowclose), and the ending signals. Each ends the process within a second
with exactly one line on stderr and a nonzero status: the closing one (2 before the
program has ended, its exit code after), or the signal's.

Usage: window_lost.py SCENARIO (see SCENARIOS)
Programs from the environment: VOSTRAN05, MURVAT2E, MAKE_STREAM, X_GRAB.
"""
import os
import signal

from e2e import CLOSED_STATUS, FAILURE_STATUS, analyser_at_start, expect_end, run, under_error_box, under_question
from xsession import PROGRAM_TITLE, Failure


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
    "sigterm_under_error_box": sigterm_under_error_box,
}


if __name__ == "__main__":
    run(SCENARIOS)
