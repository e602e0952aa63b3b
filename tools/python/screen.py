"""Pictures of (part of) the screen: pixels as 0xRRGGBB at screen coordinates,
and text cells of 8 x 16 pixels."""
import struct
import sys
import zlib
from array import array

CELL_WIDTH, CELL_HEIGHT = 8, 16


class Picture:
    def __init__(self, left, top, width, height, pixels):
        self.left, self.top, self.width, self.height, self.pixels = left, top, width, height, pixels

    @staticmethod
    def from_grab(left, top, data):
        """Parses what x_grab writes."""
        header, _, rows = data.partition(b"\n")
        width, height, bits, stride, red, green, blue, byte_order = map(int, header.split())
        if (red, green, blue) != (0xFF0000, 0x00FF00, 0x0000FF) or bits not in (24, 32):
            raise ValueError(f"unexpected pixel format: {header!r}")
        size = bits // 8
        packed = b"".join(rows[y * stride:y * stride + width * size] for y in range(height))
        if size == 3:  # three bytes a pixel: widen to four
            wide = bytearray(4 * width * height)
            for byte in range(3):
                wide[byte::4] = packed[byte::3]
            packed = bytes(wide)
        pixels = array("I")
        pixels.frombytes(packed)
        if (byte_order == 0) != (struct.pack("=I", 1) == struct.pack("<I", 1)):
            pixels.byteswap()
        return Picture(left, top, width, height, pixels)

    def pixel(self, x, y):
        return self.pixels[(y - self.top) * self.width + x - self.left] & 0xFFFFFF

    def region(self, left=None, top=None, right=None, bottom=None):
        """{(x, y): colour} of the pixels that are not black, bounds inclusive
        (by default the whole picture)."""
        left = self.left if left is None else left
        top = self.top if top is None else top
        right = self.left + self.width - 1 if right is None else right
        bottom = self.top + self.height - 1 if bottom is None else bottom
        found = {}
        for y in range(top, bottom + 1):
            start = (y - self.top) * self.width - self.left
            for x, value in enumerate(self.pixels[start + left:start + right + 1], start=left):
                if value & 0xFFFFFF:
                    found[(x, y)] = value & 0xFFFFFF
        return found

    def all_black(self, left=None, top=None, right=None, bottom=None):
        return not self.region(left, top, right, bottom)

    def cell(self, row, column):
        """The pixels of text cell (row, column), both from 1, as a tuple."""
        x0, y0 = CELL_WIDTH * (column - 1), CELL_HEIGHT * (row - 1)
        return tuple(self.pixel(x0 + dx, y0 + dy) for dy in range(CELL_HEIGHT) for dx in range(CELL_WIDTH))

    def cell_inked(self, row, column):
        return any(self.cell(row, column))

    def ink_row(self, row, columns):
        """The row's inked cells as a string: '#' inked, ' ' blank."""
        return "".join("#" if self.cell_inked(row, c) else " " for c in range(1, columns + 1))

    def save_png(self, path):
        """For looking at a run or a failure: the picture as an 8-bit RGB PNG."""
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        pixels = array("I", self.pixels)
        if sys.byteorder == "big":
            pixels.byteswap()
        blue_green_red = pixels.tobytes()  # and a fourth byte, unused
        rgb = bytearray(3 * len(pixels))
        for byte in range(3):
            rgb[byte::3] = blue_green_red[2 - byte::4]
        stride = 3 * self.width
        rows = b"".join(b"\0" + rgb[y * stride:(y + 1) * stride] for y in range(self.height))  # no filter
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(rows, 1)))
            out.write(chunk(b"IEND", b""))


def expected_ink(text):
    """The ink pattern that a shown text leaves: blanks stay blank."""
    return "".join(" " if ch == " " else "#" for ch in text)
