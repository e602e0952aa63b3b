"""End-to-end scenarios of the desktop back end in a real X server: the
probe's window, keys, message boxes and exit status.

Usage: platform_e2e.py SCENARIO. Programs from the environment:
PLATFORM_E2E_PROBE, X_WINDOW_CLOSE, X_GRAB. Screenshots go to
./e2e-shots/SCENARIO/ in the working directory.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from xsession import PROGRAM_TITLE, Failure, TimedOut, XSession, main, require_tools, tool, wait_until

WHITE, YELLOW, RED, GREEN, BLACK = 0xFFFFFF, 0xFFFF00, 0xFF0000, 0x00FF00, 0x000000
ERROR_BOX_TITLE = "probe run-time error "


def wait_for(seconds, test, failure):
    """test()'s first true value within the given seconds, else a Failure
    with the message (or the message that failure() gives then)."""
    try:
        return wait_until("", test, seconds, 0.1)
    except TimedOut:
        raise Failure(failure() if callable(failure) else failure) from None


class Probe:
    """The probe running in a session; what it writes, and the screen as the
    test sees it, saved at each step."""

    def __init__(self, session, scenario, **env):
        self.session = session
        self.program = tool("PLATFORM_E2E_PROBE")
        self.box_title = os.path.splitext(os.path.basename(self.program))[0]
        self.shots = os.path.join(os.getcwd(), "e2e-shots", scenario)
        os.makedirs(self.shots, exist_ok=True)
        for old in os.listdir(self.shots):
            if old.endswith(".png"):
                os.remove(os.path.join(self.shots, old))
        self.process = session.start([self.program], env=env)
        name = os.path.basename(self.program)
        self.out_path, self.err_path = session.path(name + ".out"), session.path(name + ".err")

    def out(self):
        return open(self.out_path).read()

    def err(self):
        return open(self.err_path).read()

    def out_has(self, pattern):
        return re.search(pattern, self.out(), re.MULTILINE) is not None

    def running(self):
        return self.process.poll() is None

    def shot(self, name):
        picture = self.session.grab()
        picture.save_png(os.path.join(self.shots, name + ".png"))
        return picture

    def shot_if(self, name, test):
        picture = self.shot(name)
        return picture if test(picture) else None

    def window(self, name_regex):
        return next(iter(self.session.windows(name_regex)), None)

    def find_window(self, name_regex, seconds, failure):
        return wait_for(seconds, lambda: self.window(name_regex), failure)

    def expect_end(self, status, cause):
        """The process ends within 30 seconds of the cause, with the status."""
        try:
            got = self.process.wait(30)
        except subprocess.TimeoutExpired:
            raise Failure(f"{cause} did not end the process") from None
        if got != status:
            raise Failure(f"{cause} ended with status {got}, expected the exit code {status}")

    def close_window(self, window):
        self.session.run([tool("X_WINDOW_CLOSE"), window])

    def show_on_failure(self):
        print("--- probe stdout")
        print(self.out(), end="")
        if shutil.which("xwininfo"):
            tree = self.session.run(["xwininfo", "-root", "-tree"], check=False).splitlines()
            print("--- windows")
            print("\n".join([line for line in tree if "has no name" not in line][:20]))


def expect_pixel(picture, label, x, y, colour):
    got = picture.pixel(x, y)
    if got != colour:
        raise Failure(f"{label}: pixel ({x},{y}) is #{got:06X}, expected #{colour:06X}")


def expect_cell(picture, label, row, column, inked):
    """Text cell (row, column), both from 1: inked or blank."""
    if picture.cell_inked(row, column) != inked:
        raise Failure(f"{label}: cell ({row},{column}) is {'blank' if inked else 'not blank'}")


def in_session(scenario, run, with_wm=False, **probe_env):
    """Starts the probe in a fresh X session and runs the scenario's steps
    run(probe); on a failure shows what the probe wrote and the windows."""
    require_tools()
    if with_wm and shutil.which("openbox") is None:
        raise Failure("openbox missing")
    with XSession(with_wm) as session:
        probe = Probe(session, scenario, **probe_env)
        try:
            run(probe)
        except Failure:
            probe.show_on_failure()
            raise
        finally:
            if probe.err():
                print("--- probe stderr")
                print(probe.err(), end="")


def no_display():
    """No X server to talk to, and no SDL_VIDEODRIVER that would keep SDL
    from its invisible drivers: the program must say so at once and fail,
    creating nothing."""
    program = tool("PLATFORM_E2E_PROBE")
    name = os.path.basename(program)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    cases = [("unset", env, f"{name}: no display: DISPLAY is not set"),
             (":65000", dict(env, DISPLAY=":65000"), f'{name}: cannot open the display ":65000"')]
    for display, case_env, expected in cases:
        with tempfile.TemporaryDirectory() as empty:
            try:
                done = subprocess.run([program], cwd=empty, env=case_env, capture_output=True, text=True, timeout=1)
            except subprocess.TimeoutExpired:
                raise Failure(f"still running a second later with DISPLAY {display}") from None
            if done.returncode != 1:
                raise Failure(f"status {done.returncode} with DISPLAY {display}, expected 1")
            last = (done.stderr.splitlines() or [""])[-1]
            if last != expected:
                raise Failure(f"DISPLAY {display}: stderr ends with [{last}], expected [{expected}]")
            if done.stdout:
                raise Failure("the main routine ran without a display")
            if os.listdir(empty):
                raise Failure(f"files created without a display: {os.listdir(empty)}")


def question_without_window():
    """The program ends before it shows a window: after No there is no
    window left to close, so the process ends with the exit code."""
    def run(probe):
        probe.find_window(f"^{probe.box_title}$", 60, "no end-of-program question")
        if probe.window(PROGRAM_TITLE):
            raise Failure("a program window appeared")
        time.sleep(0.3)
        probe.shot("question")
        probe.session.key("Return")
        probe.expect_end(4, "No (with no window left)")
    in_session("question_without_window", run, PROBE_EXIT_CODE="4", PROBE_NO_WINDOW="1")


def at_pause(probe):
    """The probe's window up and its pause reached; the window's id."""
    window = probe.find_window(PROGRAM_TITLE, 60, "the window did not appear")
    wait_for(30, lambda: probe.out_has("^pause 1024x768"),
             "the probe did not reach its pause with a 1024x768 picture")
    return window


def expect_full_screen_picture(probe, window):
    """Full screen, pixel for pixel: the text on row 1 and the points where
    the square viewport of a 768-pixel-high picture puts them."""
    picture = wait_for(20, lambda: probe.shot_if("at_pause", lambda p: p.pixel(671, 95) == GREEN),
                       "the picture did not reach the screen")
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


def without_window_manager(scenario, steps, **probe_env):
    def run(probe):
        window = at_pause(probe)
        expect_full_screen_picture(probe, window)
        steps(probe, window)
    in_session(scenario, run, **probe_env)


def type_then_question(probe):
    """Keys typed at the pause are echoed and Backspace erases; Enter ends
    the pause and the end-of-program question comes, centred over the window."""
    probe.session.type_text("abc", 30)
    typed = wait_for(20, lambda: probe.shot_if("typed", lambda p: p.cell_inked(2, 3)),
                     "typed characters were not echoed")
    for column, inked in ((1, True), (2, True), (3, True), (4, False)):
        expect_cell(typed, "typed", 2, column, inked)
    probe.session.key("BackSpace")
    erased = wait_for(20, lambda: probe.shot_if("erased", lambda p: not p.cell_inked(2, 3)),
                      "Backspace did not erase the last character")
    expect_cell(erased, "erased", 2, 2, True)
    probe.session.key("Return")
    wait_for(20, lambda: probe.out_has("pause ended"), "Enter did not end the pause")

    box = probe.find_window(f"^{probe.box_title}$", 30, "no end-of-program question")
    time.sleep(0.3)
    question = probe.shot("question")
    g = probe.session.geometry(box)
    centre_x, centre_y = g["X"] + g["WIDTH"] // 2, g["Y"] + g["HEIGHT"] // 2
    if not (500 <= centre_x <= 524 and 372 <= centre_y <= 396):
        raise Failure(f"the question is not centred over the window: {g['X']},{g['Y']} {g['WIDTH']}x{g['HEIGHT']}")
    # The program's text is still there beneath it.
    expect_cell(question, "question", 1, 1, True)


def answer_yes():
    def steps(probe, window):
        type_then_question(probe)
        probe.session.key("Tab")
        time.sleep(0.3)
        probe.shot("yes_marked")
        probe.session.key("Return")
        probe.expect_end(3, "Yes")
    without_window_manager("answer_yes", steps, PROBE_EXIT_CODE="3")


def answer_no_then_close():
    def steps(probe, window):
        type_then_question(probe)
        probe.session.key("Return")
        time.sleep(1)
        if not probe.running():
            raise Failure("No ended the process")
        if probe.window(f"^{probe.box_title}$"):
            raise Failure("the question stayed after No")
        after_no = probe.shot("after_no")
        expect_cell(after_no, "after_no", 1, 1, True)
        expect_pixel(after_no, "after_no", 383, 549, YELLOW)
        probe.close_window(window)
        probe.expect_end(3, "closing the window after No")
    without_window_manager("answer_no_then_close", steps, PROBE_EXIT_CODE="3")


def close_during_pause():
    def steps(probe, window):
        probe.close_window(window)
        probe.expect_end(2, "closing the window during the pause")
        if probe.out_has("pause ended"):
            raise Failure("the pause ended")
    without_window_manager("close_during_pause", steps, PROBE_EXIT_CODE="3")


def error_box_then_question():
    def steps(probe, window):
        probe.session.key("Return")
        box = probe.find_window(f"^{ERROR_BOX_TITLE}$", 30, "no error box")
        time.sleep(0.3)
        picture = probe.shot("error_box")
        g = probe.session.geometry(box)
        # The icon's top, inside the red circle and above the white cross.
        expect_pixel(picture, "error_box", g["X"] + 12 + 16, g["Y"] + 12 + 2, 0xE81123)
        expect_pixel(picture, "error_box", g["X"] + 12 + 16, g["Y"] + 12 + 16, WHITE)
        if probe.window(f"^{probe.box_title}$"):
            raise Failure("the question came before the error box was answered")
        probe.session.key("Escape")
        probe.find_window(f"^{probe.box_title}$", 30, "no question after the error box")
        if probe.window(f"^{ERROR_BOX_TITLE}$"):
            raise Failure("the error box stayed")
        probe.session.key("Tab", "Return")
        probe.expect_end(3, "Yes")
    without_window_manager("error_box_then_question", steps, PROBE_EXIT_CODE="3", PROBE_ERROR_BOX="1")


def leave_full_screen(scenario, leave):
    """Under a window manager the key or click given leaves full screen for
    a maximised window with its caption, and reaches no pause."""
    def run(probe):
        window = at_pause(probe)
        state = lambda: probe.session.window_property(window, "_NET_WM_STATE")  # noqa: E731
        wait_for(20, lambda: "FULLSCREEN" in state(), lambda: f"not full screen: {state()}")
        probe.shot("full_screen")
        leave(probe.session)
        wait_for(20, lambda: "MAXIMIZED_VERT" in state() and "FULLSCREEN" not in state(),
                 lambda: f"did not leave full screen for a maximised window: {state()}")
        time.sleep(0.5)
        probe.shot("maximised")
        name = probe.session.window_property(window, "_NET_WM_NAME")
        caption = re.search(r'^_NET_WM_NAME\(UTF8_STRING\) = "(.*)"$', name, re.MULTILINE)
        caption = caption.group(1) if caption else ""
        if caption != PROGRAM_TITLE.ljust(80):
            raise Failure(f"caption is [{caption}], expected the 80-character title")
        frame = re.findall(r"\d+", probe.session.window_property(window, "_NET_FRAME_EXTENTS").partition("=")[2])
        if len(frame) != 4 or int(frame[2]) <= 0:
            raise Failure(f"no caption above the window: frame extents {frame}")
        time.sleep(0.5)
        if probe.out_has("pause ended"):
            raise Failure("the key or click that left full screen reached the pause")
        if not probe.running():
            raise Failure("the probe ended")
        probe.session.key("Return")
        wait_for(20, lambda: probe.out_has("pause ended"), "Enter did not end the pause after leaving full screen")
        probe.find_window(f"^{probe.box_title}$", 30, "no end-of-program question")
        time.sleep(0.3)
        probe.shot("question")
        probe.session.key("Left", "Return")
        probe.expect_end(3, "Yes")
    in_session(scenario, run, with_wm=True, PROBE_EXIT_CODE="3")


SCENARIOS = {
    "answer_yes": answer_yes,
    "answer_no_then_close": answer_no_then_close,
    "close_during_pause": close_during_pause,
    "question_without_window": question_without_window,
    "error_box_then_question": error_box_then_question,
    "no_display": no_display,
}
for _name, _leave in (("escape", lambda session: session.key("Escape")),
                      ("alt_enter", lambda session: session.key("alt+Return")),
                      ("click", lambda session: session.click(300, 300))):
    SCENARIOS["leave_full_screen_" + _name] = lambda leave=_leave, name=_name: leave_full_screen(
        "leave_full_screen_" + name, leave)

if __name__ == "__main__":
    sys.exit(main(SCENARIOS, sys.argv))
