"""What the end-to-end scenarios share, and how one is written.

A script in tests/e2e/ is a table of scenarios, each a function of a fresh
X session (xsession.XSession: Xvfb and a working folder of its own), run by
name from the command line as CTest runs it:

    from e2e import CLOSED_STATUS, analyser_at_start, expect_end, run, scenario

    def window_destroyed_at_pause(session):
        process, window = analyser_at_start(session)
        session.run(["xdotool", "windowclose", window])
        expect_end(session, process, CLOSED_STATUS, "the window was destroyed")

    @scenario(with_wm=True)           # openbox manages the windows
    def escape_leaves_full_screen(session): ...

    @scenario(session=False)          # no X server: the scenario runs alone
    def no_display(): ...

    if __name__ == "__main__":
        run({"window_destroyed_at_pause": window_destroyed_at_pause, ...})

A new scenario is one more entry in a table and its name in an add_e2e
line of tests/e2e/CMakeLists.txt (the test is PREFIX_NAME). It fails by
raising Failure; run() then shows what the programs wrote (NAME.out and
NAME.err in session.work) and the windows. It waits on what the screen
shows, not on the clock: after a key or a click, session.wait_for_screen
(a test) or session.expect_screen (a check that raises Failure) until
the screen shows the result; Enter at a pause goes through
session.enter_until, which knows how a pause begins. A sleep is only for
seeing that nothing happens, or GRACE before another key at a pause that
has just begun. Scenario scripts never import one another:
what two of them use lives here, in message_boxes or in xsession.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile

import models
from message_boxes import expect_error_report, expect_question
from xsession import PROGRAM_TITLE, Failure, XSession, tool

SKIP = 77
FAILURE_STATUS = 1  # a file error, a start that failed, a failure inside
CLOSED_STATUS = 2  # the window closed or lost before the program's end
ONE_SECOND = 1.0  # how soon a program must end once it has to
TEXT_ROWS_AREA = (0, 0, 160, 64)  # the first four text rows' start

# The analyser's test stream: pulses of up to 2.4, so that even two piled up
# stay below channel 500 and the spectrum plot's scale is the largest
# plotted count; 1.0 fills the peak.
ANALYSER_STREAM = ["--seed", "11", "--rate", "0.002", "--amplitudes", "0.6,1.0,1.0,1.2,2.4",
                   "--sigma", "0.02"]
# The viewers' test stream: pulses of 6.0 run off the top of the page, and
# those samples are clipped.
VIEWER_STREAM = ["--seed", "21", "--rate", "0.004", "--amplitudes", "0.5,2.0,6.0", "--sigma", "0.05"]
# Each program's stream file and the test stream written into it.
TEST_STREAMS = {"vostran05": ("datatok05.dat", ANALYSER_STREAM), "murvat2e": ("datatok2e.dat", VIEWER_STREAM),
                "murvat5": ("datatok5.dat", VIEWER_STREAM)}


def make_test_stream(session, program):
    """The program's test stream, written where it reads it; returns its path."""
    return session.make_stream(*TEST_STREAMS[program])


def scenario(session=True, **session_options):
    """Marks how run() starts the scenario: in a session made with the
    options (XSession's with_wm, with_cookie), or with no session at all."""
    def mark(function):
        function.session_options = session_options if session else None
        return function
    return mark


def run(scenarios):
    """Runs the scenario named by sys.argv[1] and exits: 0 passed, 1
    failed (with what the programs wrote and the windows shown), 77 skipped
    where the X server or the key sender is missing, except under CI."""
    name = sys.argv[1] if len(sys.argv) == 2 else None
    if name not in scenarios:
        print(f"usage: {sys.argv[0]} {{{','.join(scenarios)}}}", file=sys.stderr)
        sys.exit(2)
    function = scenarios[name]
    options = getattr(function, "session_options", {})
    try:
        if options is None:
            function()
        else:
            require_tools(options.get("with_wm", False))
            with XSession(name, **options) as session:
                try:
                    function(session)
                except Failure:
                    session.show()
                    raise
    except Failure as failure:
        print(f"FAIL {name}: {failure}")
        sys.exit(1)
    print(f"PASS {name}")
    sys.exit(0)


def require_tools(with_wm=False):
    """Skips the test when the X server or the key sender is missing; under
    CI (CI=true), where nobody reads a skip, it fails instead."""
    for needed in ["Xvfb", "xdotool"] + (["openbox"] if with_wm else []):
        if shutil.which(needed) is None:
            if os.environ.get("CI", "").lower() == "true":
                raise Failure(f"{needed} missing, and under CI a test that cannot run fails")
            print(f"SKIP: {needed} missing")
            sys.exit(SKIP)
    if shutil.which("xprop") is None:
        raise Failure("xprop missing")


def expect_exit(process, status, timeout=20):
    try:
        got = process.wait(timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"the process did not end (expected exit status {status})") from None
    if got != status:
        raise Failure(f"exit status {got}, expected {status}")


def expect_end(session, process, status, line):
    """The program ends within a second with the status and exactly that
    one line on stderr, after its name."""
    expect_exit(process, status, ONE_SECOND)
    name = os.path.basename(process.args[0])
    lines = session.output(name).splitlines()
    if lines != [f"{name}: {line}"]:
        raise Failure(f"stderr {lines}, expected the one line {name}: {line}")


def analyser_at_start(session, argv=None, **start_options):
    """vostran05 on the analyser's test stream, waiting at its "start"
    pause; returns (process, window). start_options as for session.start."""
    make_test_stream(session, "vostran05")
    process = session.start(argv or [tool("VOSTRAN05")], **start_options)
    window = session.find_window(PROGRAM_TITLE)
    session.wait_for_screen("start", lambda p: p.cell_inked(1, 1), 30, process, TEXT_ROWS_AREA)
    return process, window


def under_error_box(session, program="murvat2e"):
    """The program started without its stream file, its error report box
    up; returns (process, box, glyphs)."""
    process = session.start([tool(program.upper())])
    session.find_window(PROGRAM_TITLE)
    box, glyphs = expect_error_report(session, "severe (602): file not found")
    return process, box, glyphs


def under_question(session, program="murvat2e"):
    """The program after its error report, the end-of-program question up
    (exit code 1); returns (process, question box, glyphs)."""
    process, _, glyphs = under_error_box(session, program)
    session.key("Return")
    return process, expect_question(session, program, 1, glyphs), glyphs


def without_display():
    """This process's environment with no display and no SDL_VIDEODRIVER
    that would keep SDL from its off-screen drivers."""
    return {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}


def run_briefly(argv, env, cwd, limit=None, patience=ONE_SECOND, executable=None):
    """Runs the program (under a ulimit option such as "-n 5"); returns
    (status, stderr lines, stdout). A program still running after
    `patience` seconds is ended with SIGTERM: status None."""
    if limit is not None:
        argv = ["bash", "-c", f'ulimit {limit} && exec "$0"', *argv]
    with tempfile.TemporaryFile("w+") as err, tempfile.TemporaryFile("w+") as out:
        process = subprocess.Popen(argv, executable=executable, cwd=cwd, env=env, stdout=out, stderr=err)
        try:
            status = process.wait(patience)
        except subprocess.TimeoutExpired:
            process.send_signal(signal.SIGTERM)
            process.wait(10)
            status = None
        err.seek(0)
        out.seek(0)
        return status, err.read().splitlines(), out.read()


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


def expect_no_display(program):
    """DISPLAY unset, then naming a server that is not there: the program
    says so at once in its one line and fails, running nothing of its main
    routine and creating nothing."""
    name = os.path.basename(program)
    env = without_display()
    for case_env, line in ((env, "no display: DISPLAY is not set"),
                           (dict(env, DISPLAY=":65000"), 'cannot open the display ":65000"')):
        with tempfile.TemporaryDirectory(prefix="e2e-no-display-") as work:
            status, lines, out = run_briefly([program], case_env, work)
            if status is None:
                raise Failure(f"{name} still ran after {ONE_SECOND} s without a display "
                              f"(DISPLAY={case_env.get('DISPLAY')}): {lines}")
            if status != FAILURE_STATUS:
                raise Failure(f"status {status}, expected {FAILURE_STATUS}")
            got = expect_one_line(name, lines, line)
            if got != f"{name}: {line}":
                raise Failure(f"the line is {got!r}, expected {name}: {line}")
            if out:
                raise Failure(f"{name} wrote to stdout without a display: {out!r}")
            if os.listdir(work):
                raise Failure(f"files created without a display: {os.listdir(work)}")


def read_spectrum_file(path):
    """The counts of channels 1 .. 500 (index 0 unused), checking every line's layout."""
    with open(path, "rb") as spectrum:
        data = spectrum.read()
    if len(data) != 19_500:
        raise Failure(f"sp.dat has {len(data)} bytes, expected 19500")
    counts = [0.0]
    for channel, line in enumerate(data.split(b"\r\n")[:500], start=1):
        count = float(line[12:])
        want = (models.integer_field(channel) + models.double_field(count)).encode()
        if line != want or count != int(count) or count < 0:
            raise Failure(f"sp.dat line {channel} is {line!r}, expected {want!r}")
        counts.append(count)
    if data.count(b"\r\n") != 500 or not data.endswith(b"\r\n"):
        raise Failure("sp.dat does not hold 500 lines ended by CR LF")
    return counts


def expect_spectrum(counts, sigr, samples):
    """sp.dat against the whole run worked out here."""
    model = models.spectrum(sigr, samples)
    if any(model[501:]):
        raise Failure("the test stream counts beyond channel 500; choose another")
    if counts[1:] != model[1:501]:
        libm = models.spectrum(sigr, samples, models.math.exp)
        if counts[1:] != libm[1:501]:
            wrong = [c for c in range(1, 501) if counts[c] != model[c]]
            raise Failure(f"sp.dat differs from the expected spectrum in channels {wrong[:10]}: "
                          f"{[counts[c] for c in wrong[:10]]} instead of {[model[c] for c in wrong[:10]]}")
        print("note: sp.dat matches the spectrum of the C library's exponentials")
