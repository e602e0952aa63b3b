"""Reading the platform's message boxes from the screen.

A box shows its lines in the window font's 8 x 16 cells, dark on the box's
light background, right of a 32-pixel icon with 12-pixel margins: the text
starts 56 pixels from the box's left edge, level with the icon's middle when
it is one line and at the icon's top when it is two. A character cell is
inked when any pixel differs from the background; which characters the text
holds is checked by its ink pattern and by the glyphs being consistent (the
same character always the same cell, different characters different cells).
"""
from screen import CELL_HEIGHT, CELL_WIDTH, expected_ink
from xsession import Failure, until_passes

TEXT_LEFT = 56
TEXT_TOP = {1: 20, 2: 12}


class BoxText:
    def __init__(self, session, box, line_count):
        left, top, width, height = session.area(box)
        self.picture = session.grab((left, top, width, height))
        self.left = left + TEXT_LEFT
        self.top = top + TEXT_TOP[line_count]
        self.columns = (width - TEXT_LEFT) // CELL_WIDTH
        self.background = self.picture.pixel(left + TEXT_LEFT - 4, self.top)

    def cell(self, line, column):
        x0, y0 = self.left + CELL_WIDTH * (column - 1), self.top + CELL_HEIGHT * (line - 1)
        return tuple(self.picture.pixel(x0 + dx, y0 + dy) != self.background
                     for dy in range(CELL_HEIGHT) for dx in range(CELL_WIDTH))

    def ink(self, line):
        return "".join("#" if any(self.cell(line, c)) else " " for c in range(1, self.columns + 1))

    def expect(self, line, text, unknown_prefix=0):
        """The line shows text; its first unknown_prefix characters are only
        required to be inked (a word left to the platform)."""
        want = expected_ink(text).ljust(self.columns)
        got = self.ink(line)
        if got != want:
            raise Failure(f"box line {line} is inked as [{got.rstrip()}], expected [{want.rstrip()}] "
                          f"for {text!r}")
        glyphs, owners = {}, {}
        for column, char in enumerate(text, start=1):
            if char == " " or column <= unknown_prefix:
                continue
            cell = self.cell(line, column)
            if glyphs.setdefault(char, cell) != cell:
                raise Failure(f"box line {line}: {char!r} at column {column} differs from the same character before")
            if owners.setdefault(cell, char) != char:
                raise Failure(f"box line {line}: {char!r} and {owners[cell]!r} look the same")
        return glyphs

    def tag_length(self, line=1):
        """Length of the line's first word, less the colon after it."""
        return self.ink(line).index(" ") - 1


def expect_box_text(session, box, line_count, check, timeout=10.0):
    """check(BoxText) on the box as the screen shows it, once it passes: a
    box is drawn a moment after its window appears."""
    return until_passes(lambda: check(BoxText(session, box, line_count)), timeout)


def expect_system_error(session, text_after_tag=None):
    """The box with the operating system's words, '<tag>: <text_after_tag>'
    (or any text); returns the box."""
    box = session.find_window("run-time error $")

    def check(text):
        tag = text.tag_length()
        if tag < 1:
            raise Failure("the system error box shows no text")
        if text_after_tag is not None:
            text.expect(1, "x" * tag + ": " + text_after_tag, tag)
    expect_box_text(session, box, 1, check)
    return box


def expect_error_report(session, text_after_tag):
    """The error report box holds '<tag>: <text_after_tag>'; returns the box
    and its glyphs."""
    box = session.find_window("run-time error $")
    name = session.run(["xdotool", "getwindowname", box]).rstrip("\n")
    if not name.endswith(" run-time error "):
        raise Failure(f"the error box is titled {name!r}")

    def check(text):
        tag = text.tag_length()
        if tag < 1:
            raise Failure("the error report has no tag word")
        return text.expect(1, "x" * tag + ": " + text_after_tag, tag)
    return box, expect_box_text(session, box, 1, check)


def expect_question(session, program, exit_code, digits=None):
    """The end-of-program question with its exit code (the code's glyph
    compared with glyphs seen earlier: {char: cell}); returns the box."""
    box = session.find_window(f"^{program}$")

    def check(text):
        glyphs = text.expect(1, f"Program Terminated with exit code {exit_code}")
        text.expect(2, "Exit Window?")
        return glyphs
    code_cell = expect_box_text(session, box, 2, check)[str(exit_code)]
    for char, cell in (digits or {}).items():
        if (char == str(exit_code)) != (cell == code_cell):
            raise Failure(f"the exit code shown does not look like {exit_code}")
    return box


def box_pixels(session, box):
    """The box's pixels as the screen shows them now."""
    return session.grab(session.area(box)).pixels


def wait_for_box(session, box, test, failure):
    """The box's pixels once test(pixels) holds; else, after 10 s, the failure."""
    def check():
        pixels = box_pixels(session, box)
        if not test(pixels):
            raise Failure(failure)
        return pixels
    return until_passes(check, 10.0)


def answer_yes(session, box):
    """Yes to the end-of-program question: one step left of the preselected No."""
    session.run(["xdotool", "windowfocus", "--sync", box], check=False)
    session.key("Left", "Return")
