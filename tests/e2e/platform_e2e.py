"""End-to-end scenarios of the desktop back end in a real X server: the
probe's window, keys, message boxes and exit status.

Usage: platform_e2e.py SCENARIO. Programs from the environment:
PLATFORM_E2E_PROBE, X_WINDOW_CLOSE, X_GRAB. Screenshots go to
./e2e-shots/SCENARIO/ in the working directory.
"""
import os
import re
import time

from e2e import CLOSED_STATUS, FAILURE_STATUS, expect_exit, expect_no_display, run, scenario
from message_boxes import box_pixels, expect_question, wait_for_box
from xsession import PROGRAM_TITLE, Failure, tool, wait_until

WHITE, YELLOW, RED, GREEN, BLACK = 0xFFFFFF, 0xFFFF00, 0xFF0000, 0x00FF00, 0x000000
ERROR_BOX_TITLE = "probe run-time error "
EXIT_CODE = 3  # what the probe's main routine ends with, unless a scenario says otherwise


class Probe:
    """The probe running in a session, started with the environment given
    (PROBE_EXIT_CODE and the like, see platform_e2e_probe.cpp); the screen
    as the test sees it is saved at each step."""

    def __init__(self, session, **env):
        self.session = session
        program = tool("PLATFORM_E2E_PROBE")
        self.name = os.path.basename(program)  # also the end-of-program question's title
        self.shots = os.path.join(os.getcwd(), "e2e-shots", session.name)
        os.makedirs(self.shots, exist_ok=True)
        for old in os.listdir(self.shots):
            if old.endswith(".png"):
                os.remove(os.path.join(self.shots, old))
        self.process = session.start([program], env=env)

    def out_has(self, pattern):
        return re.search(pattern, self.session.output(self.name, "out"), re.MULTILINE) is not None

    def running(self):
        return self.process.poll() is None

    def shot(self, name, picture=None):
        """Saves the picture (by default the screen now) as NAME.png; returns it."""
        picture = picture or self.session.grab()
        picture.save_png(os.path.join(self.shots, name + ".png"))
        return picture

    def screen(self, name, what, test):
        """The first screen on which test holds, saved as NAME.png."""
        return self.shot(name, self.session.wait_for_screen(what, test, 20, self.process))

    def expect_end(self, status):
        expect_exit(self.process, status, 30)


def expect_pixel(picture, label, x, y, colour):
    got = picture.pixel(x, y)
    if got != colour:
        raise Failure(f"{label}: pixel ({x},{y}) is #{got:06X}, expected #{colour:06X}")


def expect_cell(picture, label, row, column, inked):
    """Text cell (row, column), both from 1: inked or blank."""
    if picture.cell_inked(row, column) != inked:
        raise Failure(f"{label}: cell ({row},{column}) is {'blank' if inked else 'not blank'}")


def at_pause(probe):
    """The probe's window up and its pause reached; the window's id."""
    window = probe.session.find_window(PROGRAM_TITLE, 60)
    wait_until("the probe's pause with a 1024x768 picture", lambda: probe.out_has("^pause 1024x768"), 30)
    return window


def expect_full_screen_picture(probe, window):
    """Full screen, pixel for pixel: the text on row 1 and the points where
    the square viewport of a 768-pixel-high picture puts them."""
    picture = probe.screen("at_pause", "the picture", lambda p: p.pixel(671, 95) == GREEN)
    for x, y, colour in ((143, 660, WHITE), (383, 549, YELLOW), (95, 671, RED), (671, 95, GREEN),
                         (144, 660, BLACK), (1023, 767, BLACK)):
        expect_pixel(picture, "at_pause", x, y, colour)
    for column in range(1, 6):
        expect_cell(picture, "at_pause", 1, column, True)
    expect_cell(picture, "at_pause", 1, 6, False)
    expect_cell(picture, "at_pause", 2, 1, False)
    g = probe.session.geometry(window)
    if (g["X"], g["Y"], g["WIDTH"], g["HEIGHT"]) != (0, 0, 1024, 768):
        raise Failure(f"the window does not cover the screen: {g}")


def at_full_screen_pause(steps, **probe_env):
    """A scenario without a window manager: the probe at its pause, its
    picture checked, then steps(probe, window)."""
    def scenario_steps(session):
        probe = Probe(session, PROBE_EXIT_CODE=str(EXIT_CODE), **probe_env)
        window = at_pause(probe)
        expect_full_screen_picture(probe, window)
        steps(probe, window)
    return scenario_steps


def type_then_question(probe):
    """Keys typed at the pause are echoed and Backspace erases; Enter ends
    the pause and the end-of-program question comes, centred over the
    window. Returns the question's box."""
    session = probe.session
    session.type_text("abc", 30)
    typed = probe.screen("typed", "the typed characters echoed", lambda p: p.cell_inked(2, 3))
    for column, inked in ((1, True), (2, True), (3, True), (4, False)):
        expect_cell(typed, "typed", 2, column, inked)
    session.key("BackSpace")
    erased = probe.screen("erased", "Backspace to erase the last character", lambda p: not p.cell_inked(2, 3))
    expect_cell(erased, "erased", 2, 2, True)
    session.key("Return")
    wait_until("Enter to end the pause", lambda: probe.out_has("pause ended"), 20)

    box = expect_question(session, probe.name, EXIT_CODE)
    question = probe.shot("question")
    g = session.geometry(box)
    centre_x, centre_y = g["X"] + g["WIDTH"] // 2, g["Y"] + g["HEIGHT"] // 2
    if not (500 <= centre_x <= 524 and 372 <= centre_y <= 396):
        raise Failure(f"the question is not centred over the window: {g['X']},{g['Y']} {g['WIDTH']}x{g['HEIGHT']}")
    # The program's text is still there beneath it.
    expect_cell(question, "question", 1, 1, True)
    return box


def answer_yes(probe, window):
    box = type_then_question(probe)
    no_marked = box_pixels(probe.session, box)
    probe.session.key("Tab")
    wait_for_box(probe.session, box, lambda p: p != no_marked, "Tab changed nothing in the question")
    probe.shot("yes_marked")
    probe.session.key("Return")
    probe.expect_end(EXIT_CODE)


def answer_no_then_close(probe, window):
    session = probe.session
    type_then_question(probe)
    session.key("Return")
    time.sleep(1)
    if not probe.running():
        raise Failure("No ended the process")
    if session.windows(f"^{probe.name}$"):
        raise Failure("the question stayed after No")

    def program_picture(picture):
        expect_cell(picture, "after_no", 1, 1, True)
        expect_pixel(picture, "after_no", 383, 549, YELLOW)
        return picture
    probe.shot("after_no", session.expect_screen(program_picture))
    session.close_window(window)
    probe.expect_end(EXIT_CODE)


def close_during_pause(probe, window):
    probe.session.close_window(window)
    probe.expect_end(CLOSED_STATUS)
    if probe.out_has("pause ended"):
        raise Failure("the pause ended")


def error_box_then_question(probe, window):
    session = probe.session
    session.key("Return")
    box = session.find_window(f"^{ERROR_BOX_TITLE}$", 30)
    g = session.geometry(box)

    def error_icon(picture):
        # The icon's top, inside the red circle and above the white cross.
        expect_pixel(picture, "error_box", g["X"] + 12 + 16, g["Y"] + 12 + 2, 0xE81123)
        expect_pixel(picture, "error_box", g["X"] + 12 + 16, g["Y"] + 12 + 16, WHITE)
        return picture
    probe.shot("error_box", session.expect_screen(error_icon))
    if session.windows(f"^{probe.name}$"):
        raise Failure("the question came before the error box was answered")
    session.key("Escape")
    session.find_window(f"^{probe.name}$", 30)
    if session.windows(f"^{ERROR_BOX_TITLE}$"):
        raise Failure("the error box stayed")
    session.key("Tab", "Return")
    probe.expect_end(EXIT_CODE)


@scenario(session=False)
def no_display():
    expect_no_display(tool("PLATFORM_E2E_PROBE"))


def question_without_window(session):
    """The program ends before it shows a window: after No there is no
    window left to close, so the process ends with the exit code."""
    probe = Probe(session, PROBE_EXIT_CODE="4", PROBE_NO_WINDOW="1")
    expect_question(session, probe.name, 4)
    if session.windows(PROGRAM_TITLE):
        raise Failure("a program window appeared")
    probe.shot("question")
    session.key("Return")
    probe.expect_end(4)


def main_routine_throws(session):
    """What the main routine throws ends the process: status 1 and one line
    on stderr, naming what was thrown."""
    probe = Probe(session, PROBE_THROW="1")
    probe.expect_end(FAILURE_STATUS)
    lines = session.output(probe.name).splitlines()
    expected = f"{probe.name}: the program failed: probe failure"
    if lines != [expected]:
        raise Failure(f"stderr {lines}, expected the one line {expected!r}")


def leave_full_screen(leave):
    """Under a window manager the key or click given leaves full screen for
    a maximised window with its caption, and reaches no pause."""
    @scenario(with_wm=True)
    def leave_then_answer(session):
        probe = Probe(session, PROBE_EXIT_CODE=str(EXIT_CODE))
        window = at_pause(probe)
        state = lambda: session.window_property(window, "_NET_WM_STATE")  # noqa: E731
        wait_until("full screen", lambda: "FULLSCREEN" in state(), 20)
        probe.shot("full_screen")
        leave(session)
        wait_until("a maximised window in place of full screen",
                   lambda: "MAXIMIZED_VERT" in state() and "FULLSCREEN" not in state(), 20)
        name = session.window_property(window, "_NET_WM_NAME")
        caption = re.search(r'^_NET_WM_NAME\(UTF8_STRING\) = "(.*)"$', name, re.MULTILINE)
        caption = caption.group(1) if caption else ""
        if caption != PROGRAM_TITLE.ljust(80):
            raise Failure(f"caption is [{caption}], expected the 80-character title")
        frame = re.findall(r"\d+", session.window_property(window, "_NET_FRAME_EXTENTS").partition("=")[2])
        if len(frame) != 4 or int(frame[2]) <= 0:
            raise Failure(f"no caption above the window: frame extents {frame}")
        time.sleep(1.0)
        if probe.out_has("pause ended"):
            raise Failure("the key or click that left full screen reached the pause")
        if not probe.running():
            raise Failure("the probe ended")
        probe.shot("maximised")
        session.key("Return")
        wait_until("Enter to end the pause after leaving full screen", lambda: probe.out_has("pause ended"), 20)
        expect_question(session, probe.name, EXIT_CODE)
        probe.shot("question")
        session.key("Left", "Return")
        probe.expect_end(EXIT_CODE)
    return leave_then_answer


SCENARIOS = {
    "answer_yes": at_full_screen_pause(answer_yes),
    "answer_no_then_close": at_full_screen_pause(answer_no_then_close),
    "close_during_pause": at_full_screen_pause(close_during_pause),
    "error_box_then_question": at_full_screen_pause(error_box_then_question, PROBE_ERROR_BOX="1"),
    "question_without_window": question_without_window,
    "main_routine_throws": main_routine_throws,
    "no_display": no_display,
    "leave_full_screen_escape": leave_full_screen(lambda session: session.key("Escape")),
    "leave_full_screen_alt_enter": leave_full_screen(lambda session: session.key("alt+Return")),
    "leave_full_screen_click": leave_full_screen(lambda session: session.click(300, 300)),
}

if __name__ == "__main__":
    run(SCENARIOS)
