"""Figures of the programs in Xvfb, as a user sees them:

- launch of vostran05 to "start" on the screen;
- Enter at a viewer page's pause to the next page fully drawn;
- peak memory (maximum resident set size) of a full scripted run of each.

Each time is bracketed by two screen reads: the last read that did not yet
show the state and the first that did; the figure is the midpoint and the
half-width is its precision. A key press is timed from the start of the
xdotool that sends it; until the first read after xdotool has returned, the
moment of drawing is only known to lie after that start.
Usage: measure_figures.py BUILD-DIR [RUNS]
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e_programs"))

import analyser_run  # noqa: E402
import models  # noqa: E402
import viewer_pages  # noqa: E402
from xsession import PROGRAM_TITLE, XSession, tool  # noqa: E402

STREAM = ["--seed", "21", "--rate", "0.004", "--amplitudes", "0.5,2.0,6.0", "--sigma", "0.05"]


def bracket(test, area, since, timeout=30.0):
    """(earliest, latest) monotonic times between which test(picture) came
    true, knowing that it was false at since."""
    before = since
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        started = time.monotonic()
        if test(session.grab(area)):
            return before, time.monotonic()
        before = started
    raise RuntimeError("state not reached")


def launch_to_start(runs):
    figures = []
    for _ in range(runs):
        global session
        with XSession() as session:
            subprocess.run([tool("MAKE_STREAM"), session.path("datatok05.dat")] + STREAM,
                           check=True, stdout=subprocess.DEVNULL)
            launched = time.monotonic()
            process = session.start([tool("VOSTRAN05")])
            low, high = bracket(lambda p: p.cell_inked(1, 1), (0, 0, 8, 16), launched)
            figures.append((low - launched, high - launched))
            process.kill()
            process.wait()
    return figures


def enter_to_page(runs, pages_per_run=5):
    figures = []
    mapping = models.VIEWER_PAGE
    area = (mapping.low, mapping.low, mapping.high - mapping.low + 1, mapping.high - mapping.low + 1)
    for _ in range(runs):
        global session
        with XSession() as session:
            stream = session.path("datatok5.dat")
            subprocess.run([tool("MAKE_STREAM"), stream] + STREAM, check=True, stdout=subprocess.DEVNULL)
            _, _, samples = models.read_stream(stream)
            process = session.start([tool("MURVAT5")])
            session.find_window(PROGRAM_TITLE)
            pages = {n: mapping.paint(models.page_points(samples, n)) for n in range(1, pages_per_run + 2)}

            def complete(number):
                page, before = pages[number], pages.get(number - 1, {})
                return lambda p: all(p.pixel(x, y) == c for (x, y), c in page.items()) and \
                    all(p.pixel(x, y) == 0 for (x, y) in before if (x, y) not in page)
            session.wait_for_screen("page 1", complete(1), 30, process)
            # The last points drawn lie in the right-most columns; a narrow
            # band there is quick to read, which sharpens the bracket.
            last_columns = [x for (x, y) in mapping.paint(models.page_points(samples, 1)[-20:])]
            band = (min(last_columns), mapping.low, max(last_columns) - min(last_columns) + 1, area[3])

            def drawn_to_the_end(number):
                inside = lambda where: band[0] <= where[0] < band[0] + band[2]
                page = {w: c for w, c in pages[number].items() if inside(w)}
                before = [w for w in pages[number - 1] if inside(w) and w not in page]
                return lambda p: all(p.pixel(x, y) == c for (x, y), c in page.items()) and \
                    all(p.pixel(x, y) == 0 for (x, y) in before)
            for number in range(2, pages_per_run + 2):
                time.sleep(0.2)
                pressed = time.monotonic()
                session.key("Return")
                low, high = bracket(drawn_to_the_end(number), band, pressed)
                if not complete(number)(session.grab(area)):
                    raise RuntimeError(f"page {number} was not complete when its last points showed")
                figures.append((low - pressed, high - pressed))
            process.kill()
            process.wait()
    return figures


def peak_memory(variable, scripted_run):
    """Maximum resident set size in KiB of one full scripted run (one of the
    end-to-end tests), the program started under /usr/bin/time -v."""
    program = tool(variable)
    with tempfile.TemporaryDirectory() as scratch:
        report, wrapper = os.path.join(scratch, "time.txt"), os.path.join(scratch, "wrapper")
        with open(wrapper, "w") as out:
            out.write(f'#!/bin/sh\nexec /usr/bin/time -v -o "{report}" "{program}"\n')
        os.chmod(wrapper, 0o755)
        os.environ[variable] = wrapper
        try:
            scripted_run()
        finally:
            os.environ[variable] = program
        return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", open(report).read()).group(1))


def summary(name, figures):
    mids = [1000 * (lo + hi) / 2 for lo, hi in figures]
    halves = [1000 * (hi - lo) / 2 for lo, hi in figures]
    print(f"{name}: median {statistics.median(mids):.0f} ms, min {min(mids):.0f}, max {max(mids):.0f} "
          f"over {len(mids)} measurements; each to within ±{max(halves):.0f} ms "
          f"(median ±{statistics.median(halves):.0f})")


def main():
    build = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    os.environ.update(
        VOSTRAN05=f"{build}/analyser/program/vostran05", MURVAT5=f"{build}/viewer/murvat5",
        MURVAT2E=f"{build}/viewer/murvat2e", MAKE_STREAM=f"{build}/tools/make_stream",
        X_GRAB=f"{build}/tests/e2e_programs/x_grab", X_BELL_WATCH=f"{build}/tests/e2e_programs/x_bell_watch",
        PYTHONDONTWRITEBYTECODE="1")
    summary("vostran05, launch to \"start\" on the screen", launch_to_start(runs))
    summary("murvat5, Enter to the next page drawn", enter_to_page(runs))
    for variable, scripted_run in (("VOSTRAN05", analyser_run.answer_by_keyboard),
                                   ("MURVAT2E", lambda: viewer_pages.show_all_pages("murvat2e")),
                                   ("MURVAT5", lambda: viewer_pages.show_all_pages("murvat5"))):
        kib = peak_memory(variable, scripted_run)
        print(f"{os.path.basename(tool(variable))}: maximum resident set size {kib} KiB ({kib / 1024:.1f} MiB)")


if __name__ == "__main__":
    main()
