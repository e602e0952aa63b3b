"""The demo without a display: vostran05 runs in Xvfb in the current
folder, Enter is pressed at each pause and a screenshot of each pause saved
there as pause-N-NAME.png.

Usage: demo_in_xvfb.py VOSTRAN05, with X_GRAB naming the screen reader and
the X session code (tools/python) in PYTHONPATH, as tools/demo.sh runs it.
"""
import os
import sys
import time

from xsession import TimedOut, XSession, wait_until

# Each pause by the text it shows, as the end-to-end tests tell them: "start"
# in row 1; " za dalje return" in row 4; the report, whose row 1 runs past
# column 5.
PAUSES = (("1-start", lambda p: p.cell_inked(1, 1)),
          ("2-stop", lambda p: p.cell_inked(4, 2) and not p.cell_inked(1, 6)),
          ("3-report", lambda p: p.cell_inked(4, 2) and p.cell_inked(1, 6)))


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
