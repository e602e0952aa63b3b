"""Screen pictures taken with xwd: pixels as 0xRRGGBB and text cells of 8 x 16."""
import struct
from array import array

CELL_WIDTH, CELL_HEIGHT = 8, 16


class Picture:
    def __init__(self, width, height, stride, pixels):
        self.width, self.height, self.stride, self.pixels = width, height, stride, pixels

    @staticmethod
    def from_xwd(data):
        fields = struct.unpack(">25I", data[:100])
        (header_size, _version, pixmap_format, depth, width, height, _xoffset, byte_order,
         _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual, red_mask,
         green_mask, blue_mask, _bits_per_rgb, _entries, ncolors) = fields[:20]
        # xwd may state 24 bits per pixel for what it stores in 32: the
        # line length tells.
        if (pixmap_format, depth, red_mask, green_mask, blue_mask) != \
                (2, 24, 0xFF0000, 0x00FF00, 0x0000FF) or bytes_per_line != 4 * width \
                or bits_per_pixel not in (24, 32):
            raise ValueError("expected a 24-bit TrueColor screen in 32-bit pixels")
        start = header_size + 12 * ncolors
        pixels = array("I")
        pixels.frombytes(data[start:start + bytes_per_line * height])
        if (byte_order == 0) != (struct.pack("=I", 1) == struct.pack("<I", 1)):
            pixels.byteswap()
        return Picture(width, height, bytes_per_line // 4, pixels)

    def pixel(self, x, y):
        return self.pixels[y * self.stride + x] & 0xFFFFFF

    def region(self, left, top, right, bottom):
        """{(x, y): colour} of the pixels that are not black, bounds inclusive."""
        found = {}
        for y in range(top, bottom + 1):
            row = self.pixels[y * self.stride + left:y * self.stride + right + 1]
            for i, value in enumerate(row):
                value &= 0xFFFFFF
                if value:
                    found[(left + i, y)] = value
        return found

    def all_black(self, left=0, top=0, right=None, bottom=None):
        right = self.width - 1 if right is None else right
        bottom = self.height - 1 if bottom is None else bottom
        return not self.region(left, top, right, bottom)

    def cell(self, row, column):
        """The pixels of text cell (row, column), both from 1, as a tuple."""
        x0, y0 = CELL_WIDTH * (column - 1), CELL_HEIGHT * (row - 1)
        return tuple(self.pixels[(y0 + dy) * self.stride + x0 + dx] & 0xFFFFFF
                     for dy in range(CELL_HEIGHT) for dx in range(CELL_WIDTH))

    def cell_inked(self, row, column):
        return any(self.cell(row, column))

    def ink_row(self, row, columns):
        """The row's inked cells as a string: '#' inked, ' ' blank."""
        return "".join("#" if self.cell_inked(row, c) else " " for c in range(1, columns + 1))

    def save_ppm(self, path):
        with open(path, "wb") as out:
            out.write(b"P6 %d %d 255\n" % (self.width, self.height))
            rows = bytearray()
            for y in range(self.height):
                for value in self.pixels[y * self.stride:y * self.stride + self.width]:
                    rows += bytes(((value >> 16) & 255, (value >> 8) & 255, value & 255))
            out.write(rows)


def expected_ink(text):
    """The ink pattern that a shown text leaves: blanks stay blank."""
    return "".join(" " if ch == " " else "#" for ch in text)
