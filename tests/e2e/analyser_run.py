"""vostran05 in a real X server, from "start" to the end-of-program question.

Usage: analyser_run.py {answer_by_keyboard,answer_by_mouse}
Programs from the environment: VOSTRAN05, MAKE_STREAM, X_BELL_WATCH.
"""
import models
from e2e import analyser_at_start, expect_exit, expect_spectrum, read_spectrum_file, run
from message_boxes import box_pixels, expect_question, wait_for_box
from screen import CELL_HEIGHT, expected_ink
from xsession import Failure

TEXT_COLUMNS = 1024 // 8
VIEWPORT = (models.LIVE_PLOT.low, models.LIVE_PLOT.high)


class Glyphs:
    """Checks that each character always shows the same cell and that
    different characters show different cells: the text is what it should
    be, without knowing the font."""

    def __init__(self):
        self.by_char = {}

    def add(self, picture, row, text, first_column=1):
        for offset, char in enumerate(text):
            if char == " ":
                continue
            cell = picture.cell(row, first_column + offset)
            known = self.by_char.setdefault(char, cell)
            if known != cell:
                raise Failure(f"row {row}, column {first_column + offset}: {char!r} looks "
                              "different from the same character elsewhere")

    def check_distinct(self):
        seen = {}
        for char, cell in self.by_char.items():
            if cell in seen:
                raise Failure(f"{char!r} and {seen[cell]!r} show the same cell")
            seen[cell] = char


def expect_rows(picture, rows, label):
    """rows: {row: shown text}; every other text row above the viewport
    blank. Returns the picture."""
    last_text_row = VIEWPORT[0] // CELL_HEIGHT
    for row in range(1, last_text_row + 1):
        want = expected_ink(rows.get(row, "")).ljust(TEXT_COLUMNS)
        got = picture.ink_row(row, TEXT_COLUMNS)
        if got != want:
            raise Failure(f"{label}: text row {row} is inked as [{got.rstrip()}], "
                          f"expected [{want.rstrip()}]")
    return picture


def compare_plot(picture, expected, label):
    """The whole screen below the text rows: exactly the expected points."""
    top = (VIEWPORT[0] // CELL_HEIGHT) * CELL_HEIGHT
    got = picture.region(top=top)
    wrong = {where for where in set(got) | set(expected) if got.get(where) != expected.get(where)}
    if wrong:
        sample = sorted(wrong)[:8]
        details = ", ".join(f"{w}: {got.get(w, 0):06X} not {expected.get(w, 0):06X}" for w in sample)
        return f"{label}: {len(wrong)} of {len(expected)} pixels differ, e.g. {details}"
    return None


def expect_live_plot(picture, sigr, samples):
    problem = compare_plot(picture, models.LIVE_PLOT.paint(models.live_plot_points(sigr, samples)),
                           "live plot")
    if problem is None:
        return
    # Accept exactly the pictures of exponentials that are one unit in the
    # last place off where the C library's exp is, and nothing else.
    variants, arguments = models.exp_variants(1003)
    for exp in variants:
        if compare_plot(picture, models.LIVE_PLOT.paint(models.live_plot_points(sigr, samples, exp)),
                        "") is None:
            print(f"note: the live plot matches exponentials one unit off at some of {arguments}")
            return
    raise Failure(problem)


def run_to_question(session):
    """Drives the three pauses, checking each screen; returns the process
    and the end-of-program question's box."""
    process, _ = analyser_at_start(session)
    sigr, npuls, samples = models.read_stream(session.path("datatok05.dat"))
    glyphs = Glyphs()

    def start_alone(picture):
        expect_rows(picture, {1: "start"}, "pause 1")
        if not picture.all_black(top=16):
            raise Failure("pause 1: something besides \"start\" is on the screen")
        return picture
    at_start = session.expect_screen(start_alone)
    glyphs.add(at_start, 1, "start")

    # Pause 2: the stop report under the finished live plot.
    session.enter_until("the stop report", lambda p: p.cell_inked(4, 2), process)

    def stop_report(picture):
        stop_ink = picture.ink_row(3, TEXT_COLUMNS).rstrip()
        digits = len(stop_ink) - len("####") - len(" ##") - stop_ink[4:-3].count(" ")
        shown_stop = "stop" + " " * (12 - digits) + "0" * digits + " ms"
        return expect_rows(picture, {1: "start", 3: shown_stop, 4: " za dalje return"}, "pause 2")
    at_stop = session.expect_screen(stop_report)
    glyphs.add(at_stop, 1, "start")
    glyphs.add(at_stop, 3, "stop")
    glyphs.add(at_stop, 3, "0", 16)  # the measured time is whole tens of milliseconds
    glyphs.add(at_stop, 3, "ms", 18)
    glyphs.add(at_stop, 4, " za dalje return")
    expect_live_plot(at_stop, sigr, samples)

    # Pause 3: the spectrum plot and the final report.
    def report_shown(picture):
        return picture.cell_inked(4, 2) and picture.cell_inked(1, 6)
    session.enter_until("the final report", report_shown, process)
    counts = read_spectrum_file(session.path("sp.dat"))
    expect_spectrum(counts, sigr, samples)
    total = 0
    for c in range(1, 501):
        total = int(total + counts[c])
    peak_count, mean, sigma = models.peak_statistics(counts)
    report = {
        1: " obdelani sunki, vsi sunki " + models.integer_field(total) + models.integer_field(npuls),
        2: " sunki v vrhu " + models.integer_field(peak_count),
        3: " povprecje, sigma " + models.single_field(mean) + models.single_field(sigma),
        4: " trigger, sigr " + models.single_field(models.f32(3.5)) + models.single_field(sigr),
    }
    at_report = session.expect_screen(lambda p: expect_rows(p, report, "pause 3"))
    for row, text in report.items():
        glyphs.add(at_report, row, text)
    glyphs.check_distinct()
    if peak_count == 0 or total == 0:
        raise Failure("the test stream gave an empty peak; choose another")
    scale = models.spectrum_scale(counts + [0.0] * 500)
    problem = compare_plot(at_report, models.SPECTRUM_PLOT.paint(models.spectrum_plot_points(counts, scale)),
                           "spectrum plot")
    if problem:
        raise Failure(problem)
    session.enter_until_window("^vostran05$", process)
    return process, expect_question(session, "vostran05", 0)


def answer_by_keyboard(session):
    process, box = run_to_question(session)
    no_marked = box_pixels(session, box)
    session.key("Tab")
    yes_marked = wait_for_box(session, box, lambda p: p != no_marked, "Tab changed nothing in the question box")
    session.key("Tab")
    wait_for_box(session, box, lambda p: p == no_marked, "a second Tab did not mark No again")
    session.key("Left")
    wait_for_box(session, box, lambda p: p == yes_marked, "Left from No did not mark Yes")
    session.key("Return")
    expect_exit(process, 0)


def answer_by_mouse(session):
    process, box = run_to_question(session)
    g = session.geometry(box)
    # Yes and No side by side, centred at the bottom of the box, Yes first.
    x, y = g["X"] + g["WIDTH"] // 2 - 44, g["Y"] + g["HEIGHT"] - 24
    session.click(x, y)
    expect_exit(process, 0)


if __name__ == "__main__":
    run({"answer_by_keyboard": answer_by_keyboard, "answer_by_mouse": answer_by_mouse})
