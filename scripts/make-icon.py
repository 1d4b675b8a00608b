#!/usr/bin/env python3
"""Draws Vantry's icon (two monitors) and writes it as a Windows .ico file.

One icon with 48, 32, 24 and 16 pixel images at 24 bits per pixel, each an
uncompressed BMP image (colour bits, then a 1-bit transparency mask).
Standard library only, so the icon can be redrawn on any machine:

    python3 scripts/make-icon.py app/res/vantry.ico
"""
import struct
import sys

SIZES = (48, 32, 24, 16)

FRAME = (0x2B, 0x33, 0x3E)
FRAME_EDGE = (0x12, 0x16, 0x1C)
STAND = (0x55, 0x5E, 0x6A)
FRONT_TOP = (0x5A, 0xB0, 0xFF)
FRONT_BOTTOM = (0x1A, 0x5C, 0xC0)
BACK_TOP = (0x6F, 0xD8, 0xB4)
BACK_BOTTOM = (0x1F, 0x8A, 0x6C)
GLARE = (0xFF, 0xFF, 0xFF)


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[None] * size for _ in range(size)]  # None = transparent

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.size, y1)):
            for x in range(max(0, x0), min(self.size, x1)):
                self.pixels[y][x] = colour(x, y) if callable(colour) else colour


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def draw_monitor(canvas, unit, box, top, bottom, stand_width):
    """box: outer frame in 48-pixel units (x0, y0, x1, y1)."""
    def px(v):
        return round(v * unit)

    x0, y0, x1, y1 = (px(v) for v in box)
    bezel = max(1, px(2))
    centre = (x0 + x1) // 2
    # Stand first, so the frame covers its top.
    neck = max(2, px(stand_width))
    canvas.fill(centre - neck // 2, y1, centre - neck // 2 + neck, y1 + max(1, px(4)), STAND)
    base = max(4, px(stand_width * 3))
    base_y = y1 + max(1, px(4))
    canvas.fill(centre - base // 2, base_y, centre - base // 2 + base, base_y + max(1, px(3)), FRAME)
    # Frame with a dark outline, then the screen with a vertical gradient.
    canvas.fill(x0, y0, x1, y1, FRAME_EDGE)
    canvas.fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, FRAME)
    sx0, sy0, sx1, sy1 = x0 + bezel, y0 + bezel, x1 - bezel, y1 - bezel
    height = max(1, sy1 - sy0 - 1)
    canvas.fill(sx0, sy0, sx1, sy1, lambda x, y: mix(top, bottom, (y - sy0) / height))
    # A soft diagonal glare across the upper left of the screen.
    width = sx1 - sx0
    for y in range(sy0, sy1):
        for x in range(sx0, sx1):
            d = (x - sx0) + (y - sy0) * 1.6
            if width * 0.25 <= d < width * 0.45:
                canvas.pixels[y][x] = mix(canvas.pixels[y][x], GLARE, 0.28)


def draw(size):
    canvas = Canvas(size)
    unit = size / 48.0
    draw_monitor(canvas, unit, (18, 4, 47, 26), BACK_TOP, BACK_BOTTOM, 4)
    draw_monitor(canvas, unit, (1, 15, 33, 38), FRONT_TOP, FRONT_BOTTOM, 5)
    return canvas


def bmp_image(canvas):
    size = canvas.size
    colour_stride = (size * 3 + 3) & ~3
    mask_stride = ((size + 31) // 32) * 4
    colour = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):  # bottom-up rows
        row = bytearray()
        bits = bytearray(mask_stride)
        for x in range(size):
            pixel = canvas.pixels[y][x]
            if pixel is None:
                row += b"\0\0\0"
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                row += bytes((pixel[2], pixel[1], pixel[0]))  # BGR
        row += bytes(colour_stride - len(row))
        colour += row
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    return header + bytes(colour) + bytes(mask)


def ico(images):
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 24, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    return bytes(out)


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "app/res/vantry.ico"
    images = [(size, bmp_image(draw(size))) for size in SIZES]
    with open(path, "wb") as f:
        f.write(ico(images))


if __name__ == "__main__":
    main()
