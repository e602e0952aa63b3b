"""A private X server (Xvfb, optionally with openbox) and the programs run in it.

Everything here drives the programs from outside, as a user would: keys and
clicks through xdotool, the screen read back with x_grab, windows found by name.
The end-to-end tests, the figures in bench/ and the demo all run on it.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from screen import Picture

SKIP = 77
GRACE = 0.2  # seconds between a prompt on the screen and the pause behind it
SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768
PROGRAM_TITLE = " high resolution gamma spectrometry"


class Failure(Exception):
    pass


class TimedOut(Failure):
    pass


def tool(variable):
    """The path of a program under test or a helper, from the environment."""
    path = os.environ.get(variable)
    if not path or not os.access(path, os.X_OK):
        raise Failure(f"{variable} does not name a program: {path!r}")
    return path


def under_ci():
    """CI=true: nobody reads a skip there, so a test that cannot run fails."""
    return os.environ.get("CI", "").lower() == "true"


def require_tools(with_wm=False):
    """Skips the test when the X server or the key sender is missing; under
    CI it fails instead."""
    needed = ["Xvfb", "xdotool"] + (["openbox"] if with_wm else [])
    for tool in needed:
        if shutil.which(tool) is None:
            if under_ci():
                raise Failure(f"{tool} missing, and under CI a test that cannot run fails")
            print(f"SKIP: {tool} missing")
            sys.exit(SKIP)
    if shutil.which("xprop") is None:
        raise Failure("xprop missing")


def wait_until(what, test, timeout=20.0, period=0.05):
    """Polls test() until it gives a true value, which it returns."""
    end = time.monotonic() + timeout
    while True:
        result = test()
        if result:
            return result
        if time.monotonic() > end:
            raise TimedOut(f"timed out waiting for {what}")
        time.sleep(period)


class XSession:
    """One Xvfb of 1024 x 768 x 24 and a temporary working directory."""

    def __init__(self, with_wm=False):
        self.work = tempfile.mkdtemp(prefix="e2e-programs-")
        self.processes = []
        self.env = dict(os.environ)
        self.env.pop("WAYLAND_DISPLAY", None)
        read_end, write_end = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(server)
        with os.fdopen(read_end) as display_pipe:
            number = display_pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        self.server = server
        if with_wm:
            self.processes.append(subprocess.Popen(
                ["openbox", "--sm-disable"], env=self.env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            wait_until("openbox", lambda: "window id" in self.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False))

    def watch_bells(self):
        """Starts counting the display's bells; returns once the counter listens."""
        self.bell_log = self.path("bells.log")
        self.processes.append(subprocess.Popen(
            [tool("X_BELL_WATCH")], env=self.env, stdout=open(self.bell_log, "w"),
            stderr=subprocess.DEVNULL))
        wait_until("the bell counter", lambda: "ready" in open(self.bell_log).read(), 10)

    def bells(self):
        return open(self.bell_log).read().split().count("bell")

    def kill_server(self):
        """Ends the X server (SIGTERM): every client loses its connection."""
        self.server.terminate()
        self.server.wait()

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
            process.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def path(self, name):
        return os.path.join(self.work, name)

    def run(self, argv, check=True):
        done = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=30)
        if check and done.returncode != 0:
            raise Failure(f"{argv[0]} failed ({done.returncode}): {done.stderr.strip()}")
        return done.stdout

    def start(self, argv, cwd=None, env=None):
        """Starts a program in the working directory (or cwd), with the
        session's environment updated by env; its output goes to files in
        the working directory."""
        name = os.path.basename(argv[0])
        process = subprocess.Popen(
            argv, cwd=cwd or self.work, env=dict(self.env, **(env or {})),
            stdout=open(self.path(name + ".out"), "w"), stderr=open(self.path(name + ".err"), "w"))
        self.processes.append(process)
        return process

    def grab(self, area=None):
        """The screen as it is now, or the part of it given as (left, top, width, height)."""
        area = area or (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)
        data = subprocess.run([tool("X_GRAB")] + [str(n) for n in area], env=self.env,
                              capture_output=True, timeout=30, check=True).stdout
        return Picture.from_grab(area[0], area[1], data)

    def wait_for_screen(self, what, test, timeout=20.0, process=None, area=None):
        """Grabs the screen (or the area) until test(picture) holds; returns
        that picture. Fails at once when the given process ends meanwhile."""
        return wait_until(what, lambda: self._screen_if(test, what, process, area), timeout)

    def _screen_if(self, test, what, process, area=None):
        if process is not None and process.poll() is not None:
            raise Failure(f"the program ended with status {process.returncode} "
                          f"while waiting for {what}")
        picture = self.grab(area)
        return picture if test(picture) else None

    def press_enter_until(self, what, arrived, timeout=20.0, grace=GRACE):
        """Presses Enter at a pause and waits until arrived() gives a value.

        A pause begins a moment after its prompt is on the screen; an Enter
        that comes before it is refused with a bell and lost. Only then, and
        seen by that bell, is Enter pressed again. Needs watch_bells().
        """
        time.sleep(grace)
        end = time.monotonic() + timeout
        bells = self.bells()
        self.key("Return")
        while True:
            try:
                return wait_until(what, arrived, 1.0)
            except TimedOut:
                if self.bells() > bells:
                    print(f"note: an Enter before the pause was refused; pressing it again ({what})")
                    bells = self.bells()
                    self.key("Return")
                elif time.monotonic() > end:
                    raise

    def enter_until(self, what, test, process, grace=GRACE, area=None):
        """Enter at a pause, then the first screen on which test holds."""
        return self.press_enter_until(what, lambda: self._screen_if(test, what, process, area),
                                      grace=grace)

    def enter_until_window(self, name_regex, process, grace=GRACE):
        """Enter at a pause, then the id of the window that it brings up."""
        def window():
            if process.poll() is not None:
                raise Failure(f"the program ended with status {process.returncode}")
            return next(iter(self.windows(name_regex)), None)
        return self.press_enter_until(f"a window named like {name_regex!r}", window, grace=grace)

    def find_window(self, name_regex, timeout=30):
        """The id of the first visible window whose name matches. Searched
        again and again: a search can fail on a window that vanishes meanwhile."""
        return wait_until(f"a window named like {name_regex!r}",
                          lambda: next(iter(self.windows(name_regex)), None), timeout, 0.1)

    def windows(self, name_regex):
        return self.run(["xdotool", "search", "--onlyvisible", "--name", name_regex],
                        check=False).split()

    def geometry(self, window):
        values = {}
        for line in self.run(["xdotool", "getwindowgeometry", "--shell", window]).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.lstrip("-").isdigit() else value
        return values

    def key(self, *keys, delay=None):
        argv = ["xdotool", "key"] + (["--delay", str(delay)] if delay is not None else []) + list(keys)
        self.run(argv)

    def type_text(self, text, delay):
        self.run(["xdotool", "type", "--delay", str(delay), text])

    def click(self, x, y):
        self.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"])

    def window_property(self, window, name):
        return self.run(["xprop", "-id", window, name], check=False)


def expect_exit(process, status, timeout=20):
    try:
        got = process.wait(timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"the process did not end (expected exit status {status})")
    if got != status:
        raise Failure(f"exit status {got}, expected {status}")


def in_session(scenario, with_wm=False):
    """Runs scenario(session) in an X session of its own."""
    require_tools(with_wm)
    with XSession(with_wm=with_wm) as session:
        scenario(session)


def main(scenarios, argv):
    """Runs the scenario named by argv[1] with the remaining arguments."""
    if len(argv) < 2 or argv[1] not in scenarios:
        print(f"usage: {argv[0]} {{{','.join(scenarios)}}} ...", file=sys.stderr)
        return 2
    try:
        scenarios[argv[1]](*argv[2:])
    except Failure as failure:
        print(f"FAIL {argv[1]}: {failure}")
        return 1
    print(f"PASS {argv[1]}")
    return 0
