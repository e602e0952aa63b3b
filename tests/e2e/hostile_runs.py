"""Runs started or treated in unusual ways: signals ignored by whoever
started the program, a stderr whose reader has gone, the standard
descriptors closed, a file size limit, sp.dat locked by another process,
the sample stream or sp.dat a pipe (a short one, or one with nobody at its
other end), an X server that refuses the connection, and an argv[0] that
names no file.

Usage: hostile_runs.py SCENARIO (see SCENARIOS)
Programs from the environment: VOSTRAN05, MURVAT5, MAKE_STREAM, X_GRAB,
X_BELL_WATCH.
"""
import errno
import fcntl
import os
import resource
import signal
import tempfile
import threading
import time

import models
from e2e import (CLOSED_STATUS, FAILURE_STATUS, ONE_SECOND, analyser_at_start, expect_end, expect_exit,
                 expect_spectrum, read_spectrum_file, run, run_briefly, scenario, without_display)
from message_boxes import answer_yes, expect_error_report, expect_question, expect_system_error
from xsession import PROGRAM_TITLE, Failure, tool, wait_until

FILE_SIZE_LIMIT = 10 * 1024


def signal_ignored_at_start(number):
    """Ignored by whoever started the program (SIGHUP under nohup, SIGINT
    in a background job), the signal stays ignored; SIGTERM still ends it."""
    def ignored(session):
        process, _ = analyser_at_start(session, preexec_fn=lambda: signal.signal(number, signal.SIG_IGN))
        process.send_signal(number)
        time.sleep(1.0)
        if process.poll() is not None:
            raise Failure(f"{signal.Signals(number).name}, ignored at start, ended the run "
                          f"(status {process.returncode})")
        process.send_signal(signal.SIGTERM)
        expect_end(session, process, -signal.SIGTERM, "ended by SIGTERM")
    return ignored


def stderr_reader_gone(session):
    """The line about the signal cannot be written: the status is still the
    signal's own."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    try:
        process, _ = analyser_at_start(session, stderr=write_end)
    finally:
        os.close(write_end)
    process.send_signal(signal.SIGTERM)
    expect_exit(process, -signal.SIGTERM)


def standard_descriptors_closed(session):
    """Started with descriptors 0, 1 and 2 closed: each is /dev/null, never
    the X connection or a file of the program's."""
    process, _ = analyser_at_start(session, argv=["bash", "-c", 'exec "$0" <&- >&- 2>&-', tool("VOSTRAN05")])
    for descriptor in range(3):
        target = os.readlink(f"/proc/{process.pid}/fd/{descriptor}")
        if target != "/dev/null":
            raise Failure(f"descriptor {descriptor} is {target}, expected /dev/null")
    process.send_signal(signal.SIGTERM)
    expect_exit(process, -signal.SIGTERM)


def file_size_limit(session):
    """Under `ulimit -f 10` sp.dat cannot be written whole: the write fails
    as on a full disk (the system's words, then message 38), nothing kills
    the process, and the run ends with exit code 1."""
    limit = lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, FILE_SIZE_LIMIT))
    process, _ = analyser_at_start(session, preexec_fn=limit)
    session.enter_until("the stop report", lambda p: p.cell_inked(4, 2), process, area=(0, 0, 64, 64))
    session.press_enter_until("the system error box", lambda: session.windows("run-time error $"))
    first = expect_system_error(session, os.strerror(errno.EFBIG))
    session.key("Return")
    wait_until("the system error box closed", lambda: session.windows("run-time error $") != [first], 10)
    box, glyphs = expect_error_report(session, "severe (38): error during write, unit 11, file sp.dat")
    session.key("Return")
    answer_yes(session, expect_question(session, "vostran05", 1, glyphs))
    expect_exit(process, 1)
    if os.path.getsize(session.path("sp.dat")) > FILE_SIZE_LIMIT:
        raise Failure("sp.dat is larger than the limit")


def waits_for_sp_dat(session, process, line, why):
    """From "start" to the stop pause, then Enter there: the run says the
    line once it tries to write sp.dat, and still waits a second later.
    Returns a reader of the program's stderr lines."""
    session.enter_until("the stop report", lambda p: p.cell_inked(4, 2), process, area=(0, 0, 64, 64))
    err = lambda: session.output("vostran05").splitlines()
    session.press_enter_until(f"the line {line!r}", lambda: line in err())
    time.sleep(1.0)
    if process.poll() is not None:
        raise Failure(f"the run ended (status {process.returncode}) while {why}")
    return err


def spectrum_file_locked(session):
    """Another process holds sp.dat locked: the run says so once on
    stderr, naming the file, waits without touching it, and writes the
    whole file once the lock is gone."""
    older = b"older content\r\n"
    holder = open(session.path("sp.dat"), "wb")
    try:
        holder.write(older)
        holder.flush()
        fcntl.flock(holder, fcntl.LOCK_EX)
        process, _ = analyser_at_start(session)
        line = "vostran05: waiting for sp.dat, which another process holds locked"
        err = waits_for_sp_dat(session, process, line, "sp.dat was locked")
        with open(session.path("sp.dat"), "rb") as f:
            if f.read() != older:
                raise Failure("sp.dat changed while another process held it locked")
    finally:
        holder.close()
    report_shown = lambda p: p.cell_inked(4, 2) and p.cell_inked(1, 6)
    session.wait_for_screen("the final report", report_shown, 30, process)
    sigr, _, samples = models.read_stream(session.path("datatok05.dat"))
    expect_spectrum(read_spectrum_file(session.path("sp.dat")), sigr, samples)
    if err() != [line]:
        raise Failure(f"stderr {err()}, expected the one line {line!r}")


def stream_is_a_short_pipe(session):
    """datatok05.dat is a pipe fed 100 bytes by a writer that then closes:
    the read meets its end, message 24, as for a short file."""
    stream = session.path("datatok05.dat")
    os.mkfifo(stream)

    def feed():
        with open(stream, "wb") as pipe:
            pipe.write(bytes(range(100)))
    writer = threading.Thread(target=feed, daemon=True)
    writer.start()
    process = session.start([tool("VOSTRAN05")])
    session.find_window(PROGRAM_TITLE)
    box, glyphs = expect_error_report(session, "severe (24): end-of-file during read, unit 1, file datatok05.dat")
    session.key("Return")
    answer_yes(session, expect_question(session, "vostran05", 1, glyphs))
    expect_exit(process, 1)


def stream_pipe_nobody_writes(session):
    """The viewer's stream file is a pipe that no process writes: the run
    says once that it waits, and closing the window still ends it."""
    os.mkfifo(session.path("datatok2e.dat"))
    process = session.start([tool("MURVAT2E")])
    window = session.find_window(PROGRAM_TITLE)
    line = "murvat2e: waiting for datatok2e.dat, a pipe that no process has written to"
    wait_until("the line about the pipe", lambda: line in session.output("murvat2e").splitlines(), 10)
    session.close_window(window)
    expect_exit(process, CLOSED_STATUS, ONE_SECOND)
    if session.output("murvat2e").splitlines() != [line]:
        raise Failure(f"stderr {session.output('murvat2e').splitlines()}, expected the one line {line!r}")


def spectrum_pipe_nobody_reads(session):
    """sp.dat is a pipe that no process reads: the run says once that it
    waits, and writes the whole spectrum for the reader that comes; a
    signal meanwhile still ends it."""
    os.mkfifo(session.path("sp.dat"))
    process, _ = analyser_at_start(session)
    line = "vostran05: waiting for sp.dat, a pipe that no process reads"
    err = waits_for_sp_dat(session, process, line, "waiting for a reader")
    sigr, _, samples = models.read_stream(session.path("datatok05.dat"))
    # This read is the reader the run waits for.
    expect_spectrum(read_spectrum_file(session.path("sp.dat")), sigr, samples)
    session.wait_for_screen("the final report", lambda p: p.cell_inked(1, 6), 30, process)
    process.send_signal(signal.SIGTERM)
    expect_exit(process, -signal.SIGTERM, ONE_SECOND)
    if err() != [line, "vostran05: ended by SIGTERM"]:
        raise Failure(f"stderr {err()}, expected the waiting line, then the signal's")


@scenario(with_cookie=True)
def authorization_refused(session):
    """An X server that wants a cookie the client lacks: Xlib's text about
    it at most once, then the program's own line last."""
    session.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"])  # a client with the cookie gets in
    client_auth = session.path("client.auth")
    open(client_auth, "wb").close()
    display = session.env["DISPLAY"]
    env = dict(without_display(), DISPLAY=display, XAUTHORITY=client_auth)
    status, lines, _ = run_briefly([tool("VOSTRAN05")], env, session.work, patience=5.0)
    if status != FAILURE_STATUS:
        raise Failure(f"status {status}, expected {FAILURE_STATUS}; stderr {lines}")
    if sum("Authorization required" in line for line in lines) > 1:
        raise Failure(f"Xlib's refusal repeated: {lines}")
    if not lines or lines[-1] != f'vostran05: cannot open the display "{display}"':
        raise Failure(f"stderr {lines}, expected the program's line last")


# program, argv[0] as given
NAMELESS_ARGV0 = [("vostran05", ""), ("murvat5", "some/directory/")]


@scenario(session=False)
def argv0_names_no_file():
    """argv[0] empty or a directory: the lines begin with the program's own
    name, not an empty one."""
    for program, argv0 in NAMELESS_ARGV0:
        with tempfile.TemporaryDirectory(prefix="e2e-argv0-") as work:
            status, lines, _ = run_briefly([argv0], without_display(), work, patience=5.0,
                                           executable=tool(program.upper()))
        expected = f"{program}: no display: DISPLAY is not set"
        if status != FAILURE_STATUS or lines != [expected]:
            raise Failure(f"argv[0] {argv0!r}: status {status}, stderr {lines}, expected {expected!r}")


SCENARIOS = {
    "sighup_ignored_at_start": signal_ignored_at_start(signal.SIGHUP),
    "sigint_ignored_at_start": signal_ignored_at_start(signal.SIGINT),
    "stderr_reader_gone": stderr_reader_gone,
    "standard_descriptors_closed": standard_descriptors_closed,
    "file_size_limit": file_size_limit,
    "spectrum_file_locked": spectrum_file_locked,
    "stream_is_a_short_pipe": stream_is_a_short_pipe,
    "stream_pipe_nobody_writes": stream_pipe_nobody_writes,
    "spectrum_pipe_nobody_reads": spectrum_pipe_nobody_reads,
    "authorization_refused": authorization_refused,
    "argv0_names_no_file": argv0_names_no_file,
}


if __name__ == "__main__":
    run(SCENARIOS)
