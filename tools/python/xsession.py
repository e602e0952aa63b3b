"""A private X server (Xvfb, optionally with openbox) and the programs run in it.

Everything here drives the programs from outside, as a user would: keys and
clicks through xdotool, the screen read back with x_grab, windows found by name.
The end-to-end tests, the figures in bench/ and the demo all run on it.
"""
import os
import re
import shutil
import struct
import subprocess
import tempfile
import time

from screen import Picture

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


def until_passes(check, timeout=20.0, period=0.05):
    """Calls check() until it returns instead of raising Failure, and gives
    what it returns. At the timeout its last Failure stands: what was
    still wrong."""
    end = time.monotonic() + timeout
    while True:
        try:
            return check()
        except TimedOut:
            raise
        except Failure:
            if time.monotonic() > end:
                raise
        time.sleep(period)


def cookie_entry(cookie):
    """An X authority file's entry: a MIT-MAGIC-COOKIE-1 for any display of this host."""
    fields = [os.uname().nodename.encode(), b"", b"MIT-MAGIC-COOKIE-1", cookie]
    return struct.pack(">H", 256) + b"".join(struct.pack(">H", len(f)) + f for f in fields)


class XSession:
    """One Xvfb of 1024 x 768 x 24 and a temporary working directory, both
    gone when the session closes (a session that fails to start closes at
    once). with_wm: openbox manages the windows. with_cookie: the server
    admits only clients that hold the session's cookie (XAUTHORITY in env)."""

    def __init__(self, name="session", with_wm=False, with_cookie=False):
        self.name = name
        self.work = tempfile.mkdtemp(prefix=f"e2e-{name}-")
        self.processes = []
        self.bell_log = None
        self.env = dict(os.environ)
        self.env.pop("WAYLAND_DISPLAY", None)
        try:
            self._start_server(with_cookie)
            if with_wm:
                self.processes.append(subprocess.Popen(
                    ["openbox", "--sm-disable"], env=self.env,
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
                wait_until("openbox", lambda: "window id" in self.run(
                    ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False))
        except BaseException:
            self.close()
            raise

    def _start_server(self, with_cookie):
        options = []
        if with_cookie:
            self.env["XAUTHORITY"] = self.path("cookie.auth")
            with open(self.env["XAUTHORITY"], "wb") as auth:
                auth.write(cookie_entry(os.urandom(16)))
            options = ["-auth", self.env["XAUTHORITY"]]
        read_end, write_end = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-nolisten", "tcp", "-noreset"] + options,
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(server)
        with os.fdopen(read_end) as display_pipe:
            number = display_pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        self.server = server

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

    def make_stream(self, name, options=()):
        """Writes a sample stream file into the working directory (make_stream
        with the given options); returns its path."""
        stream = self.path(name)
        subprocess.run([tool("MAKE_STREAM"), stream, *options], check=True, stdout=subprocess.DEVNULL)
        return stream

    def start(self, argv, cwd=None, env=None, stderr=None, preexec_fn=None):
        """Starts a program in the working directory (or cwd), with the
        session's environment updated by env; its output goes to NAME.out
        and NAME.err in the working directory (stderr: elsewhere)."""
        name = os.path.basename(argv[0])
        process = subprocess.Popen(
            argv, cwd=cwd or self.work, env=dict(self.env, **(env or {})), preexec_fn=preexec_fn,
            stdout=open(self.path(name + ".out"), "w"),
            stderr=open(self.path(name + ".err"), "w") if stderr is None else stderr)
        self.processes.append(process)
        return process

    def output(self, name, stream="err"):
        """What the program of that name wrote to stderr (or "out") so far."""
        with open(self.path(f"{name}.{stream}")) as written:
            return written.read()

    def show(self):
        """For a failure: what the programs wrote and the named windows."""
        for name in sorted(os.listdir(self.work)):
            if name.endswith((".out", ".err")) and os.path.getsize(self.path(name)):
                print(f"--- {name}")
                print(open(self.path(name)).read(), end="")
        if self.server.poll() is None and shutil.which("xwininfo"):
            tree = self.run(["xwininfo", "-root", "-tree"], check=False).splitlines()
            print("--- windows")
            print("\n".join([line for line in tree if "has no name" not in line][:20]))

    def grab(self, area=None):
        """The screen as it is now, or the part of it given as (left, top, width, height)."""
        area = area or (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)
        data = subprocess.run([tool("X_GRAB")] + [str(n) for n in area], env=self.env,
                              capture_output=True, timeout=30, check=True).stdout
        return Picture.from_grab(area[0], area[1], data)

    def expect_screen(self, check, timeout=20.0, area=None):
        """Grabs the screen (or the area) until check(picture) passes: a
        check raises Failure on a screen that does not (yet) show what it
        should. Returns check's value; at the timeout its last Failure stands."""
        return until_passes(lambda: check(self.grab(area)), timeout)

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
        seen by that bell, is Enter pressed again.
        """
        if self.bell_log is None:
            self.watch_bells()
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

    def area(self, window):
        """(left, top, width, height) of the window's own area on the screen,
        inside any frame a window manager put around it."""
        info = self.run(["xwininfo", "-id", window])
        return tuple(int(re.search(rf"{name}:\s+(-?\d+)", info).group(1))
                     for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def key(self, *keys, delay=None):
        argv = ["xdotool", "key"] + (["--delay", str(delay)] if delay is not None else []) + list(keys)
        self.run(argv)

    def type_text(self, text, delay):
        self.run(["xdotool", "type", "--delay", str(delay), text])

    def click(self, x, y):
        self.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"])

    def window_property(self, window, name):
        return self.run(["xprop", "-id", window, name], check=False)

    def close_window(self, window):
        """Asks the window to close, as a window manager's close button does."""
        self.run([tool("X_WINDOW_CLOSE"), window])
