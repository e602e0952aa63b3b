"""murvat2e and murvat5 in a real X server: all 100 pages, the empty window
after the last and the end-of-program question.

Usage: viewer_pages.py {murvat2e,murvat5}
Programs from the environment: MURVAT2E, MURVAT5, MAKE_STREAM, X_BELL_WATCH.
Both scenarios generate the same stream, so both programs are held to
the same pages, pixel for pixel.
"""
import models
from e2e import expect_exit, make_test_stream, run
from xsession import PROGRAM_TITLE, Failure, tool

CHECKED_WHOLE = (1, 2, 100)
VIEWPORT_AREA = (models.VIEWER_PAGE.low, models.VIEWER_PAGE.low,
                 models.VIEWER_PAGE.high - models.VIEWER_PAGE.low + 1,
                 models.VIEWER_PAGE.high - models.VIEWER_PAGE.low + 1)
PAGE_GRACE = 0.05  # drawing a page's last point and waiting at its pause are a moment apart


def page_shown(expected, previous):
    """Whether the screen shows the whole expected page and nothing of the
    page before it (looking only at the pixels of the two pages)."""
    def test(picture):
        return all(picture.pixel(x, y) == colour for (x, y), colour in expected.items()) and \
            all(picture.pixel(x, y) == 0 for (x, y) in previous if (x, y) not in expected)
    return test


def expect_whole_page(picture, expected, page):
    low, high = models.VIEWER_PAGE.low, models.VIEWER_PAGE.high
    got = picture.region()
    if got != expected:
        wrong = sorted(w for w in set(got) | set(expected) if got.get(w) != expected.get(w))
        raise Failure(f"page {page}: {len(wrong)} pixels differ from the samples, e.g. "
                      + ", ".join(f"{w}: {got.get(w, 0):06X} not {expected.get(w, 0):06X}" for w in wrong[:8]))
    if any(not (low <= x <= high and low <= y <= high) for x, y in got):
        raise Failure(f"page {page}: points outside the square viewport")


def show_all_pages(program):
    def all_pages(session):
        stream = make_test_stream(session, program)
        _, _, samples = models.read_stream(stream)
        process = session.start([tool(program.upper())])
        session.find_window(PROGRAM_TITLE)

        previous = {}
        for page in range(1, 101):
            expected = models.VIEWER_PAGE.paint(models.page_points(samples, page))
            test = page_shown(expected, previous)
            what = f"page {page}"
            if page == 1:
                session.wait_for_screen(what, test, 30, process, VIEWPORT_AREA)
            else:
                session.enter_until(what, test, process, PAGE_GRACE, VIEWPORT_AREA)
            if page in CHECKED_WHOLE:
                session.expect_screen(lambda picture: expect_whole_page(picture, expected, page))
            previous = expected

        # After the last page: cleared, then the question over the empty window.
        box = session.enter_until_window(f"^{program}$", process, grace=PAGE_GRACE)
        g = session.geometry(box)
        picture = session.grab()
        for (x, y) in picture.region():
            if not (g["X"] <= x < g["X"] + g["WIDTH"] and g["Y"] <= y < g["Y"] + g["HEIGHT"]):
                raise Failure(f"the window is not empty after the last page: pixel {(x, y)} is lit")
        session.key("Left", "Return")
        expect_exit(process, 0)
    return all_pages


if __name__ == "__main__":
    run({name: show_all_pages(name) for name in ("murvat2e", "murvat5")})
