"""The window as the user handles it: an Enter refused while the analyser
computes, keys typed ahead of a pause's picture, closing the window during
a pause, Esc out of full screen, keys that make no character, and SDL's
renderer variables in the environment.

Usage: window_behaviour.py SCENARIO (see the table at the end)
Programs from the environment: VOSTRAN05, MURVAT2E, MURVAT5, MAKE_STREAM, X_GRAB,
X_BELL_WATCH, X_WINDOW_CLOSE.
"""
import re
import time

import models
from e2e import (CLOSED_STATUS, FAILURE_STATUS, TEXT_ROWS_AREA, analyser_at_start, expect_end, expect_exit,
                 make_test_stream, run, scenario, under_question)
from message_boxes import answer_yes, expect_error_report, expect_question
from xsession import GRACE, PROGRAM_TITLE, Failure, XSession, tool, wait_until


def close_window(session, window, process, status=CLOSED_STATUS):
    session.close_window(window)
    expect_exit(process, status)


def viewer_pages(session, numbers):
    """murvat5 started on the viewers' test stream; returns the process,
    its window and {number: page's pixels} of the pages numbered."""
    stream = make_test_stream(session, "murvat5")
    _, _, samples = models.read_stream(stream)
    pages = {n: models.VIEWER_PAGE.paint(models.page_points(samples, n)) for n in numbers}
    process = session.start([tool("MURVAT5")])
    return process, session.find_window(PROGRAM_TITLE), pages


def shows(pages, number):
    """Whether a full-screen picture shows the page's pixels."""
    return lambda p: all(p.pixel(x, y) == c for (x, y), c in pages[number].items())


def enter_refused_while_computing(session):
    """Two Enters 1 ms apart at "start": the second comes while the
    per-sample loop runs, rings the bell and is lost; the stop pause then
    waits for an Enter of its own."""
    session.watch_bells()
    process, window = analyser_at_start(session)
    time.sleep(GRACE)
    session.key("Return", "Return", delay=1)
    at_stop = session.wait_for_screen("the stop report", lambda p: p.cell_inked(4, 2), 20, process)
    wait_until("the bell of the refused Enter", lambda: session.bells() >= 1, 5)
    time.sleep(1.0)
    if session.bells() != 1:
        raise Failure(f"{session.bells()} bells, expected 1")
    # The stop pause still waits: nothing has changed on the screen.
    still = session.grab()
    if still.pixels != at_stop.pixels or process.poll() is not None:
        raise Failure("the stop pause did not wait for its own Enter")
    session.enter_until("the final report", lambda p: p.cell_inked(1, 6), process, area=TEXT_ROWS_AREA)
    if session.bells() != 1:
        raise Failure("the Enter at the stop pause was refused")
    close_window(session, window, process)


FIVE_ROWS_AREA = (0, 0, 160, 80)  # down to the row a pause's input is echoed on


def stop_pause(picture):
    """vostran05's second pause: the stop report and its prompt."""
    return picture.cell_inked(3, 1) and picture.cell_inked(4, 2)


def burst_at_start(keys, bells, typed_after_escape):
    """At "start", a burst typed with no delay: its Enter ends the pause,
    Esc leaves full screen (which keeps the window's loop busy), and every
    key after it was typed before the next pause's picture was shown, so
    each is refused with a bell, however late the loop reads it: none is
    echoed, none ends the stop pause."""
    def burst(session):
        session.watch_bells()
        process, _ = analyser_at_start(session)
        time.sleep(GRACE)
        session.key(*keys, delay=0)
        at_stop = session.wait_for_screen("the stop pause", stop_pause, 20, process, FIVE_ROWS_AREA)
        wait_until(f"{bells} bell(s)", lambda: session.bells() >= bells, 5)
        time.sleep(1.0)
        if session.bells() != bells:
            raise Failure(f"{session.bells()} bells, expected {bells}")
        still = session.grab(FIVE_ROWS_AREA)
        if process.poll() is not None or still.pixels != at_stop.pixels:
            raise Failure("the stop pause did not wait for an Enter of its own")
        echoed = [column for column in range(1, typed_after_escape + 1) if still.cell_inked(5, column)]
        if echoed:
            raise Failure(f"keys typed ahead were echoed at the stop pause (columns {echoed})")
        session.enter_until("the final report", lambda p: p.cell_inked(1, 6), process, area=TEXT_ROWS_AREA)
    return burst


def enter_as_the_window_shows(program, first_pause):
    """No window manager: Enter pressed the moment the window is visible,
    before the first pause's picture is on it, rings the bell and is lost:
    that pause still waits once its picture shows."""
    def early_enter(session):
        session.watch_bells()
        make_test_stream(session, program)
        process = session.start([tool(program.upper())])
        wait_until("the window", lambda: session.windows(PROGRAM_TITLE), 30, 0.001)
        session.key("Return", delay=0)
        shown = session.wait_for_screen("the first pause", first_pause(session), 30, process)
        wait_until("the bell", lambda: session.bells() >= 1, 5)
        time.sleep(1.0)
        if session.bells() != 1:
            raise Failure(f"{session.bells()} bells, expected 1")
        if process.poll() is not None or session.grab().pixels != shown.pixels:
            raise Failure("the first pause ended on an Enter typed before its picture showed")
    return early_enter


def analyser_start(session):
    return lambda p: p.cell_inked(1, 1) and not p.cell_inked(3, 1)


def viewer_page_one(session):
    _, _, samples = models.read_stream(session.path("datatok2e.dat"))
    page = models.VIEWER_PAGE.paint(models.page_points(samples, 1))
    return lambda p: all(p.pixel(x, y) == c for (x, y), c in page.items())


RENDERER_VARIABLES = {"opengl": {"SDL_RENDER_DRIVER": "opengl"},
                      "opengles2": {"SDL_RENDER_DRIVER": "opengles2"},
                      "accelerated_surface": {"SDL_FRAMEBUFFER_ACCELERATION": "1"}}


def renderer_variable(name):
    """With one of SDL's renderer variables set, a message box is read and
    answered as ever (its window is the one the program knows), and a
    window destroyed at a pause ends the run."""
    env = RENDERER_VARIABLES[name]

    @scenario(session=False)
    def with_variable():
        with XSession(f"{name}-box") as session:
            process = session.start([tool("MURVAT2E")], env=env)
            session.find_window(PROGRAM_TITLE)
            _, glyphs = expect_error_report(session, "severe (602): file not found")
            session.key("Return")
            answer_yes(session, expect_question(session, "murvat2e", 1, glyphs))
            expect_exit(process, FAILURE_STATUS)
        with XSession(f"{name}-destroyed") as session:
            process, window = analyser_at_start(session, env=env)
            session.run(["xdotool", "windowclose", window])
            expect_end(session, process, CLOSED_STATUS, "the window was destroyed")
    return with_variable


def close_during_pause(session):
    process, window, pages = viewer_pages(session, (1,))
    session.wait_for_screen("page 1", shows(pages, 1), 30, process)
    time.sleep(GRACE)
    close_window(session, window, process)


@scenario(with_wm=True)
def escape_leaves_full_screen(session):
    """Under a window manager: Esc at page 1's pause turns full screen into
    a maximised window with a caption, page 1 stays and the pause goes on
    waiting; Enter then brings page 2."""
    session.watch_bells()
    process, window, pages = viewer_pages(session, (1, 2))
    state = lambda: session.window_property(window, "_NET_WM_STATE")
    wait_until("full screen", lambda: "FULLSCREEN" in state(), 10)

    def in_window(number):
        """Whether the window shows the page where its client area lies now."""
        def test(picture):
            dx, dy = session.area(window)[:2]
            inside = {(x + dx, y + dy): c for (x, y), c in pages[number].items()
                      if 0 <= x + dx < picture.width and 0 <= y + dy < picture.height}
            others = {(x + dx, y + dy) for n in pages if n != number for (x, y) in pages[n]
                      if (x, y) not in pages[number]}
            return len(inside) > len(pages[number]) // 2 and \
                all(picture.pixel(x, y) == c for (x, y), c in inside.items()) and \
                all(picture.pixel(x, y) == 0 for (x, y) in others
                    if 0 <= x < picture.width and 0 <= y < picture.height)
        return test
    session.wait_for_screen("page 1 in full screen", in_window(1), 30, process)
    if session.area(window)[:2] != (0, 0):
        raise Failure("the full-screen window is not at the screen's corner")
    time.sleep(GRACE)
    session.key("Escape")
    left = lambda: "MAXIMIZED_VERT" in state() and "FULLSCREEN" not in state()
    wait_until("a maximised window after Esc", left, 10)
    frame = session.window_property(window, "_NET_FRAME_EXTENTS")
    extents = [int(n) for n in re.findall(r"\d+", frame.partition("=")[2])]
    if len(extents) != 4 or extents[2] <= 0:
        raise Failure(f"no caption above the maximised window: {frame.strip()}")
    session.wait_for_screen("page 1 in the maximised window", in_window(1), 10, process)
    time.sleep(0.5)
    if not in_window(1)(session.grab()):
        raise Failure("the Esc reached the pause: page 1 went away")
    if session.bells():
        raise Failure("the Esc was taken as a key for the program")
    session.enter_until("page 2 after Enter", in_window(2), process)
    close_window(session, window, process)


# Keys that make no character, as xdotool names them, and keys that must
# stay silent: modifiers alone and Esc (the window's own).
NO_CHARACTER_KEYS = ["Left", "F5", "Delete", "Insert", "Home", "Next", "ctrl+c"]
SILENT_KEYS = ["Shift_L", "Control_R", "Alt_L", "Escape"]


def keys_without_character_after_the_end(session):
    """After No to the end-of-program question no pause waits: each key
    that makes no character is refused with one bell, like a letter;
    modifiers alone and the Esc that leaves full screen ring none. Out of
    full screen Esc and Alt+Enter are keys like any other: one bell each."""
    session.watch_bells()
    process, _, _ = under_question(session, "murvat2e")
    window = session.find_window(PROGRAM_TITLE)
    session.key("Return")  # No
    wait_until("the question gone", lambda: not session.windows("^murvat2e$"), 10)
    session.run(["xdotool", "windowfocus", "--sync", window], check=False)
    time.sleep(GRACE)
    before = session.bells()
    for key in SILENT_KEYS:
        session.key(key)
    time.sleep(0.5)
    if session.bells() != before:
        raise Failure(f"{session.bells() - before} bells for modifiers alone and Esc, expected none")
    ringing = NO_CHARACTER_KEYS + ["a", "Escape", "alt+Return", "shift+Escape"]
    for count, key in enumerate(ringing, start=1):
        session.key(key)
        wait_until(f"the bell of {key}", lambda: session.bells() >= before + count, 5)
    time.sleep(0.5)
    if session.bells() != before + len(ringing):
        raise Failure(f"{session.bells() - before} bells, expected {len(ringing)}")
    close_window(session, window, process, FAILURE_STATUS)


def keys_without_character_at_a_pause(session):
    """During a pause the same keys do nothing and ring no bell; Enter
    still ends the pause."""
    session.watch_bells()
    process, window, pages = viewer_pages(session, (1, 2))
    session.wait_for_screen("page 1", shows(pages, 1), 30, process)
    time.sleep(GRACE)
    session.key(*NO_CHARACTER_KEYS)
    time.sleep(0.5)
    if session.bells():
        raise Failure(f"{session.bells()} bells at a pause for keys that make no character")
    if not shows(pages, 1)(session.grab()):
        raise Failure("a key that makes no character changed page 1")
    session.enter_until("page 2 after Enter", shows(pages, 2), process)
    close_window(session, window, process)


if __name__ == "__main__":
    run({"enter_refused_while_computing": enter_refused_while_computing,
         "keys_typed_ahead_after_escape": burst_at_start(["Return", "Escape", "x", "y"], 2, 2),
         "enter_typed_ahead_after_escape": burst_at_start(["Return", "Escape", "Return"], 1, 1),
         "enter_before_start_shows": enter_as_the_window_shows("vostran05", analyser_start),
         "enter_before_page_one_shows": enter_as_the_window_shows("murvat2e", viewer_page_one),
         "render_driver_opengl": renderer_variable("opengl"),
         "render_driver_opengles2": renderer_variable("opengles2"),
         "framebuffer_acceleration": renderer_variable("accelerated_surface"),
         "close_during_pause": close_during_pause,
         "escape_leaves_full_screen": escape_leaves_full_screen,
         "keys_without_character_after_the_end": keys_without_character_after_the_end,
         "keys_without_character_at_a_pause": keys_without_character_at_a_pause})
