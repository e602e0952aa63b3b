"""The demo without a display: vostran05 runs in Xvfb in the current
folder, Enter is pressed at each pause and a screenshot of each pause saved
there as pause-N-NAME.png.

Usage: demo_in_xvfb.py VOSTRAN05, with X_GRAB naming the screen reader and
the X session code (tools/python) in PYTHONPATH, as tools/demo.sh runs it.
"""
import os
import sys
import time

from screen import CELL_HEIGHT
from xsession import TimedOut, XSession, wait_until


def row_inked(picture, row):
    """Whether text row `row` (from 1) shows any character in its first 80 columns."""
    return not picture.all_black(0, CELL_HEIGHT * (row - 1), 639, CELL_HEIGHT * row - 1)


PAUSES = (("1-start", lambda p: row_inked(p, 1)),
          ("2-stop", lambda p: row_inked(p, 4) and not row_inked(p, 2)),
          ("3-report", lambda p: row_inked(p, 2) and row_inked(p, 4)))


def main(analyser):
    with XSession() as session:
        session.env["SDL_VIDEODRIVER"] = "x11"
        process = session.start([analyser], cwd=os.getcwd())
        for name, reached in PAUSES:
            try:
                wait_until(f"the {name} pause", lambda: reached(session.grab()), 60, 0.1)
            except TimedOut:
                print(f"vostran05 did not reach its {name} pause", file=sys.stderr)
                return 1
            time.sleep(0.3)
            shot = os.path.abspath(f"pause-{name}.png")
            session.grab().save_png(shot)
            print(f"screenshot: {shot}")
            session.key("Return")
        # The end-of-program question: Yes (one step left of the preselected No).
        session.find_window("^vostran05$", 20)
        session.key("Left", "Return")
        status = process.wait(60)
    print(f"vostran05 ended with exit status {status}")
    print(f"sp.dat: {os.path.abspath('sp.dat')}")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
