"""Figures of the programs in Xvfb, as a user sees them:

- launch of vostran05 to "start" on the screen;
- Enter at a viewer page's pause to the window's presentation of the next
  page (the first and the last change of the window's contents), seen by an
  X client of its own (page_latency, XTest and DAMAGE);
- peak memory (maximum resident set size) of a full scripted run of each.

The launch is bracketed by two screen reads: the last read that did not yet
show "start" and the first that did; the figure is the midpoint and the
half-width is its precision.
Usage: measure_figures.py BUILD-DIR [RUNS], with the X session code
(tools/python) in PYTHONPATH, as tools/measure_figures.sh runs it.
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

import models
from e2e import VIEWER_STREAM, make_test_stream
from xsession import PROGRAM_TITLE, XSession, tool

# The scripted runs whose peak memory is measured are end-to-end tests,
# run as commands the way CTest runs them.
E2E_TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e")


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
            session.make_stream("datatok05.dat", VIEWER_STREAM)
            launched = time.monotonic()
            process = session.start([tool("VOSTRAN05")])
            low, high = bracket(lambda p: p.cell_inked(1, 1), (0, 0, 8, 16), launched)
            figures.append((low - launched, high - launched))
            process.kill()
            process.wait()
    return figures


def enter_to_page(runs, pages_per_run=30):
    """Enter at a viewer page's pause to the next page presented in the
    window, timed by page_latency: the key goes in through XTest and the
    window's DAMAGE events show each presentation as the server makes it.
    Gives (first, last, sync) per page, in ms: to the first and the last
    damage of the page, and the synced key press's own round trip. After the
    pages the screen must show the page that the last Enter brought, whole:
    so no Enter was refused and each burst of damage was one whole page."""
    figures = []
    mapping = models.VIEWER_PAGE
    area = (mapping.low, mapping.low, mapping.high - mapping.low + 1, mapping.high - mapping.low + 1)
    for _ in range(runs):
        with XSession() as session:
            stream = make_test_stream(session, "murvat5")
            _, _, samples = models.read_stream(stream)
            process = session.start([tool("MURVAT5")])
            window = session.find_window(PROGRAM_TITLE)
            final = pages_per_run + 1
            pages = {n: mapping.paint(models.page_points(samples, n)) for n in (1, final - 1, final)}

            def complete(number):
                page, before = pages[number], pages.get(number - 1, {})
                return lambda p: all(p.pixel(x, y) == c for (x, y), c in page.items()) and \
                    all(p.pixel(x, y) == 0 for (x, y) in before if (x, y) not in page)
            session.wait_for_screen("page 1", complete(1), 30, process)
            done = subprocess.run([tool("PAGE_LATENCY"), window, str(pages_per_run)], env=session.env,
                                  capture_output=True, text=True, timeout=60 + 5 * pages_per_run)
            if done.returncode != 0:
                raise RuntimeError(f"page_latency failed: {done.stderr.strip()}")
            for line in done.stdout.splitlines():
                fields = line.split()
                figures.append((float(fields[3]), float(fields[5]), float(fields[7])))
            if not complete(final)(session.grab(area)):
                raise RuntimeError(f"page {final} is not on the screen after {pages_per_run} Enters")
            process.kill()
            process.wait()
    return figures


def peak_memory(variable, script, scenario):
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
            done = subprocess.run([sys.executable, os.path.join(E2E_TESTS, script), scenario],
                                  capture_output=True, text=True, timeout=300)
            if done.returncode != 0:
                raise RuntimeError(f"{script} {scenario} failed: {done.stdout.strip()} {done.stderr.strip()}")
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
        X_GRAB=f"{build}/tests/e2e/x_grab", X_BELL_WATCH=f"{build}/tests/e2e/x_bell_watch",
        PAGE_LATENCY=f"{build}/bench/presentation/page_latency",
        PYTHONDONTWRITEBYTECODE="1")
    summary("vostran05, launch to \"start\" on the screen", launch_to_start(runs))
    pages = enter_to_page(runs)
    for name, index in (("first", 0), ("last", 1)):
        values = sorted(figure[index] for figure in pages)
        deciles = statistics.quantiles(values, n=10)
        print(f"murvat5, Enter to the {name} presentation of the next page: median {statistics.median(values):.2f} ms, "
              f"10% {deciles[0]:.2f}, 90% {deciles[-1]:.2f}, min {values[0]:.2f}, max {values[-1]:.2f} "
              f"over {len(values)} pages")
    print(f"  (the synced key press itself took at most {max(f[2] for f in pages):.2f} ms)")
    for variable, script, scenario in (("VOSTRAN05", "analyser_run.py", "answer_by_keyboard"),
                                       ("MURVAT2E", "viewer_pages.py", "murvat2e"),
                                       ("MURVAT5", "viewer_pages.py", "murvat5")):
        kib = peak_memory(variable, script, scenario)
        print(f"{os.path.basename(tool(variable))}: maximum resident set size {kib} KiB ({kib / 1024:.1f} MiB)")


if __name__ == "__main__":
    main()
