"""File errors as the user meets them: the error report box, OK, then the
end-of-program question with exit code 1, and exit status 1 after Yes.

Usage: program_errors.py SCENARIO (see CASES)
Programs from the environment: VOSTRAN05, MURVAT2E, MURVAT5, MAKE_STREAM,
X_GRAB, X_BELL_WATCH.
"""
import os

import models
from e2e import FAILURE_STATUS, analyser_at_start, expect_exit, run
from message_boxes import answer_yes, expect_error_report, expect_question, expect_system_error
from xsession import PROGRAM_TITLE, Failure, tool, wait_until

EOF_24 = "severe (24): end-of-file during read, unit 1, file {}"

# program, stream file, bytes of it to keep (None: no file), message after the tag
CASES = {
    "viewer_missing_file": ("murvat2e", "datatok2e.dat", None, "severe (602): file not found"),
    "viewer_short_file": ("murvat5", "datatok5.dat", 8_000_047, EOF_24.format("datatok5.dat")),
    # Like the viewer, the analyser never creates its missing stream file.
    "analyser_missing_file": ("vostran05", "datatok05.dat", None, "severe (602): file not found"),
    "analyser_short_file": ("vostran05", "datatok05.dat", 6, EOF_24.format("datatok05.dat")),
}


def stream_error(case):
    program, name, keep, message = CASES[case]

    def error(session):
        stream = session.path(name)
        if keep is not None:
            session.make_stream(name)
            os.truncate(stream, keep)
        process = session.start([tool(program.upper())])
        session.find_window(PROGRAM_TITLE)
        box, glyphs = expect_error_report(session, message)
        # Nothing drawn or written behind the box.
        g = session.geometry(box)
        for (x, y) in session.grab().region():
            if not (g["X"] <= x < g["X"] + g["WIDTH"] and g["Y"] <= y < g["Y"] + g["HEIGHT"]):
                raise Failure(f"pixel {(x, y)} is lit behind the error report")
        session.key("Return")  # OK
        answer_yes(session, expect_question(session, program, FAILURE_STATUS, glyphs))
        expect_exit(process, FAILURE_STATUS)
        if keep is None and os.path.exists(stream):
            raise Failure(f"{program} created its missing stream file")
    return error


def spectrum_file_is_a_directory(session):
    os.mkdir(session.path("sp.dat"))
    process, _ = analyser_at_start(session)
    stream = session.path("datatok05.dat")
    session.enter_until("the stop report", lambda p: p.cell_inked(4, 2), process, area=(0, 0, 64, 64))
    session.press_enter_until("the system error box", lambda: session.windows("run-time error $"))
    # First the operating system's own words, then the report of message 30.
    first = expect_system_error(session)
    session.key("Return")
    wait_until("OK to close the system error box", lambda: session.windows("run-time error $") != [first], 10)
    box, glyphs = expect_error_report(session, "severe (30): open failure, unit 11, file sp.dat")
    if box == first:
        raise Failure("no second box after the system error box")
    # Behind the boxes: the count ticks and channel 1's points, nothing more.
    sigr, _, samples = models.read_stream(stream)
    counts = models.spectrum(sigr, samples)
    scale = models.spectrum_scale(counts + [0.0])
    points = models.spectrum_plot_points(counts, scale)
    drawn = [pt for pt in points if pt[0] == -1.0] + [pt for pt in points if abs(pt[0] + 0.996) < 1e-12]
    g = session.geometry(box)
    in_box = lambda x, y: g["X"] <= x < g["X"] + g["WIDTH"] and g["Y"] <= y < g["Y"] + g["HEIGHT"]
    got = {w: c for w, c in session.grab().region().items() if not in_box(*w)}
    expected = models.SPECTRUM_PLOT.paint(drawn)
    if any(in_box(*w) for w in expected):
        raise Failure("the box covers the plot; the check needs another stream")
    if got != expected:
        wrong = sorted(w for w in set(got) | set(expected) if got.get(w) != expected.get(w))
        raise Failure(f"after the failed open {len(wrong)} pixels differ from the count ticks and "
                      f"channel 1, e.g. {wrong[:5]}")
    session.key("Return")
    answer_yes(session, expect_question(session, "vostran05", FAILURE_STATUS, glyphs))
    expect_exit(process, FAILURE_STATUS)


if __name__ == "__main__":
    scenarios = {name: stream_error(name) for name in CASES}
    scenarios["spectrum_file_is_a_directory"] = spectrum_file_is_a_directory
    run(scenarios)
