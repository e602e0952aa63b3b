"""Runs started or treated in unusual ways: signals ignored by whoever
started the program, a stderr whose reader has gone, the standard
descriptors closed, a file size limit, sp.dat locked by another process, a
sample stream that is a pipe, an X server that refuses the connection, and
an argv[0] that names no file.

Usage: hostile_runs.py SCENARIO (see SCENARIOS)
Programs from the environment: VOSTRAN05, MURVAT5, MAKE_STREAM, X_GRAB,
X_BELL_WATCH.
"""
import errno
import fcntl
import os
import resource
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time

import models
from analyser_run import STREAM_OPTIONS, expect_spectrum, read_spectrum_file
from message_boxes import BoxText, expect_error_report, expect_question
from program_errors import answer_yes
from start_failures import FAILURE_STATUS, run_briefly
from window_lost import expect_end
from xsession import GRACE, PROGRAM_TITLE, Failure, expect_exit, in_session, main, require_tools, tool, wait_until

TEXT_ROWS_AREA = (0, 0, 160, 64)
FILE_SIZE_LIMIT = 10 * 1024


def start(session, argv=None, stderr=None, preexec_fn=None, stream=True):
    """vostran05 in the session's directory, its stderr in vostran05.err
    unless given; returns the process once its window is there."""
    if stream:
        subprocess.run([tool("MAKE_STREAM"), session.path("datatok05.dat")] + STREAM_OPTIONS,
                       check=True, stdout=subprocess.DEVNULL)
    if stderr is None:
        stderr = open(session.path("vostran05.err"), "w")
    process = subprocess.Popen(argv or [tool("VOSTRAN05")], cwd=session.work, env=session.env,
                               stdout=subprocess.DEVNULL, stderr=stderr, preexec_fn=preexec_fn)
    session.processes.append(process)
    session.find_window(PROGRAM_TITLE)
    return process


def at_start(session, **options):
    process = start(session, **options)
    session.wait_for_screen("start", lambda p: p.cell_inked(1, 1), 30, process, TEXT_ROWS_AREA)
    time.sleep(GRACE)
    return process


def signal_ignored_at_start(number):
    """Ignored by whoever started the program (SIGHUP under nohup, SIGINT
    in a background job), the signal stays ignored; SIGTERM still ends it."""
    def scenario(session):
        process = at_start(session, preexec_fn=lambda: signal.signal(number, signal.SIG_IGN))
        process.send_signal(number)
        time.sleep(1.0)
        if process.poll() is not None:
            raise Failure(f"{signal.Signals(number).name}, ignored at start, ended the run "
                          f"(status {process.returncode})")
        process.send_signal(signal.SIGTERM)
        expect_end(session, process, -signal.SIGTERM, "ended by SIGTERM")
    return scenario


def stderr_reader_gone(session):
    """The line about the signal cannot be written: the status is still the
    signal's own."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    try:
        process = at_start(session, stderr=write_end)
    finally:
        os.close(write_end)
    process.send_signal(signal.SIGTERM)
    expect_exit(process, -signal.SIGTERM)


def standard_descriptors_closed(session):
    """Started with descriptors 0, 1 and 2 closed: each is /dev/null, never
    the X connection or a file of the program's."""
    process = at_start(session, argv=["bash", "-c", 'exec "$0" <&- >&- 2>&-', tool("VOSTRAN05")])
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
    session.watch_bells()
    process = at_start(session, preexec_fn=limit)
    session.enter_until("the stop report", lambda p: p.cell_inked(4, 2), process, area=(0, 0, 64, 64))
    session.press_enter_until("the system error box", lambda: session.windows("run-time error $"))
    first = session.find_window("run-time error $")
    time.sleep(GRACE)
    system_text = BoxText(session, first, 1)
    tag = system_text.tag_length()
    system_text.expect(1, "x" * tag + ": " + os.strerror(errno.EFBIG), tag)
    session.key("Return")
    wait_until("the system error box closed", lambda: session.windows("run-time error $") != [first], 10)
    box, glyphs = expect_error_report(session, "severe (38): error during write, unit 11, file sp.dat")
    session.key("Return")
    answer_yes(session, expect_question(session, "vostran05", 1, glyphs))
    expect_exit(process, 1)
    if os.path.getsize(session.path("sp.dat")) > FILE_SIZE_LIMIT:
        raise Failure("sp.dat is larger than the limit")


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
        session.watch_bells()
        process = at_start(session)
        session.enter_until("the stop report", lambda p: p.cell_inked(4, 2), process, area=(0, 0, 64, 64))
        line = "vostran05: waiting for sp.dat, which another process holds locked"
        err = lambda: open(session.path("vostran05.err")).read().splitlines()
        session.press_enter_until("the line about the lock", lambda: line in err())
        time.sleep(1.0)
        if process.poll() is not None:
            raise Failure(f"the run ended (status {process.returncode}) while sp.dat was locked")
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
    process = start(session, stream=False)
    box, glyphs = expect_error_report(session, "severe (24): end-of-file during read, unit 1, file datatok05.dat")
    session.key("Return")
    answer_yes(session, expect_question(session, "vostran05", 1, glyphs))
    expect_exit(process, 1)


def authorization_entry(cookie):
    """One entry of an authority file: a MIT-MAGIC-COOKIE-1 for this host."""
    fields = [os.uname().nodename.encode(), b"", b"MIT-MAGIC-COOKIE-1", cookie]
    return struct.pack(">H", 256) + b"".join(struct.pack(">H", len(f)) + f for f in fields)


def authorization_refused():
    """An X server that wants a cookie the client lacks: Xlib's text about
    it at most once, then the program's own line last."""
    require_tools()
    work = tempfile.mkdtemp(prefix="e2e-refused-")
    server = None
    try:
        server_auth, client_auth = os.path.join(work, "server.auth"), os.path.join(work, "client.auth")
        with open(server_auth, "wb") as f:
            f.write(authorization_entry(os.urandom(16)))
        open(client_auth, "wb").close()
        read_end, write_end = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-auth", server_auth, "-nolisten", "tcp",
                                   "-screen", "0", "1024x768x24"],
                                  pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as display_pipe:
            display = ":" + display_pipe.readline().strip()
        env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        env.update(DISPLAY=display, XAUTHORITY=client_auth)
        status, lines, _ = run_briefly([tool("VOSTRAN05")], env, work, patience=5.0)
        if status != FAILURE_STATUS:
            raise Failure(f"status {status}, expected {FAILURE_STATUS}; stderr {lines}")
        if sum("Authorization required" in line for line in lines) > 1:
            raise Failure(f"Xlib's refusal repeated: {lines}")
        if not lines or lines[-1] != f'vostran05: cannot open the display "{display}"':
            raise Failure(f"stderr {lines}, expected the program's line last")
    finally:
        if server is not None:
            server.kill()
            server.wait()
        subprocess.run(["rm", "-rf", work])


# program, argv[0] as given
NAMELESS_ARGV0 = [("vostran05", ""), ("murvat5", "some/directory/")]


def argv0_names_no_file():
    """argv[0] empty or a directory: the lines begin with the program's own
    name, not an empty one."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    for program, argv0 in NAMELESS_ARGV0:
        work = tempfile.mkdtemp(prefix="e2e-argv0-")
        try:
            with tempfile.TemporaryFile("w+") as err:
                process = subprocess.Popen([argv0], executable=tool(program.upper()), cwd=work, env=env,
                                           stdout=subprocess.DEVNULL, stderr=err)
                status = process.wait(5)
                err.seek(0)
                lines = err.read().splitlines()
            expected = f"{program}: no display: DISPLAY is not set"
            if status != FAILURE_STATUS or lines != [expected]:
                raise Failure(f"argv[0] {argv0!r}: status {status}, stderr {lines}, expected {expected!r}")
        finally:
            subprocess.run(["rm", "-rf", work])


SESSION_SCENARIOS = {
    "sighup_ignored_at_start": signal_ignored_at_start(signal.SIGHUP),
    "sigint_ignored_at_start": signal_ignored_at_start(signal.SIGINT),
    "stderr_reader_gone": stderr_reader_gone,
    "standard_descriptors_closed": standard_descriptors_closed,
    "file_size_limit": file_size_limit,
    "spectrum_file_locked": spectrum_file_locked,
    "stream_is_a_short_pipe": stream_is_a_short_pipe,
}


if __name__ == "__main__":
    scenarios = {name: (lambda s=s: in_session(s)) for name, s in SESSION_SCENARIOS.items()}
    scenarios["authorization_refused"] = authorization_refused
    scenarios["argv0_names_no_file"] = argv0_names_no_file
    sys.exit(main(scenarios, sys.argv))
