#!/usr/bin/env python3
"""Draws the viewer's icons and bitmaps (no dependencies), with the drawings in
shared/graphics/artwork.py that the applet's script uses too, so both deliverables' pictures
come from one set of drawings.

Run from this folder: python3 make_artwork.py. The files are committed; this script is how
they were made."""
import math
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "shared", "graphics"))
import artwork as art  # noqa: E402

MAGENTA = (255, 0, 255)


def dots(c):
    """Coloured dots joined by lines: the input devices."""
    points = [(7, 8, art.RED), (25, 8, art.BLUE), (16, 24, art.GREEN)]
    for (x0, y0, _), (x1, y1, _) in zip(points, points[1:] + points[:1]):
        c.fill(art.segment(x0, y0, x1, y1, 2.5), art.DARK)
    for x, y, colour in points:
        c.fill(art.circle(x, y, 5.5), colour)


def black_joystick(c):
    c.fill(art.ellipse(16, 26, 12, 4.5), art.DARK)
    c.fill(art.rect(5, 21, 27, 26, 3), art.DARK)
    c.fill(art.segment(16, 22, 16, 9, 3.6), art.DARK)
    c.fill(art.circle(16, 7.5, 5), art.DARK)


def question(c):
    """A small joystick with a question mark."""
    c.fill(art.rect(2, 24, 16, 29, 2), art.STEEL)
    c.fill(art.segment(9, 25, 9, 16, 3), art.DARK)
    c.fill(art.circle(9, 14, 3.5), art.RED)
    c.fill(art.ring(23, 9, 4, 7), art.BLUE)
    c.fill(art.segment(23, 16, 23, 21, 3.2), art.BLUE)
    c.fill(art.circle(23, 27, 2.2), art.BLUE)


def grid(c):
    """A grid with a joystick: the position record."""
    c.fill(art.rect(2, 2, 30, 30, 1), art.LIGHT)
    for k in range(2, 31, 7):
        c.fill(art.segment(k, 2, k, 30, 1.2), art.STEEL)
        c.fill(art.segment(2, k, 30, k, 1.2), art.STEEL)
    c.fill(art.segment(16, 26, 20, 12, 3.2), art.DARK)
    c.fill(art.circle(20, 10, 4), art.RED)


def structure(c):
    """Boxes joined by lines: the configuration record."""
    c.fill(art.segment(16, 8, 8, 24, 2), art.DARK)
    c.fill(art.segment(16, 8, 24, 24, 2), art.DARK)
    c.fill(art.rect(10, 3, 22, 12, 1), art.BLUE)
    c.fill(art.rect(2, 20, 14, 29, 1), art.BRINDLE)
    c.fill(art.rect(18, 20, 30, 29, 1), art.GREEN)


def cross(c):
    c.fill(art.segment(6, 6, 26, 26, 6), art.RED)
    c.fill(art.segment(26, 6, 6, 26, 6), art.RED)


def viewer(c):
    """The viewer's icon: a joystick under a magnifying glass."""
    art.joystick(c)
    c.fill(art.ring(22, 20, 5.5, 8), art.DARK)
    c.fill(art.segment(27.5, 26, 31, 30, 3.5), art.DARK)


STRIP = [dots, art.joystick, black_joystick, question, grid, structure, cross,
         art.joystick, art.yoke, art.gamepad, art.wheel]
ICONS = {128: viewer, 146: art.joystick, 145: art.yoke, 140: art.gamepad, 144: art.wheel}


def nearest(colour, palette):
    return min(range(len(palette)),
               key=lambda i: sum((a - b) ** 2 for a, b in zip(colour, palette[i])))


def image_strip(path):
    """Bitmap 130: eleven 16 x 16 images side by side on magenta, which is transparent."""
    size, count = 16, len(STRIP)
    palette = [MAGENTA] + [(r, g, b) for r in range(0, 256, 51) for g in range(0, 256, 51)
                           for b in range(0, 256, 51) if (r, g, b) != MAGENTA]
    pixels = [0] * (size * count * size)
    for k, draw in enumerate(STRIP):
        canvas = art.Canvas(size)
        draw(canvas)
        for y in range(size):
            for x in range(size):
                r, g, b, a = canvas.px[y * size + x]
                if a >= 128:
                    pixels[y * size * count + k * size + x] = nearest((r, g, b), palette)
    art.bmp8(path, size * count, size, palette, pixels)


def logo(path):
    """Bitmap 135: the viewer's logo, a brindle field with a tree of devices and a lens."""
    w, h = 100, 43
    palette = [(255, 255, 255), (176, 104, 36), (120, 66, 22), (40, 44, 52), (206, 48, 40),
               (112, 122, 138), (48, 96, 196)]
    pixels = []
    for y in range(h):
        for x in range(w):
            stripe = (x + 0.6 * y + 4 * math.sin(y / 5.0)) % 12
            colour = 2 if stripe < 4 else 1
            if 4 <= y < h - 4 and 4 <= x < 44:
                colour = 0
                if x in (9, 10) and 8 <= y <= 32 or y in (12, 13, 22, 23, 31, 32) and 9 <= x <= 16:
                    colour = 5
                for row in (12, 22, 31):
                    if 17 <= x <= 24 and row - 2 <= y <= row + 2:
                        colour = 6
                if 64 <= ((x - 34) ** 2 + (y - 18) ** 2) <= 100:
                    colour = 3
                if 38 <= x <= 41 and 25 <= y <= 34 and abs((x - 38) - (y - 25) / 3) < 2:
                    colour = 3
                if (x - 34) ** 2 + (y - 18) ** 2 <= 9:
                    colour = 4
            pixels.append(colour)
    art.bmp8(path, w, h, palette, pixels)


if __name__ == "__main__":
    os.chdir(here)
    art.test_panel_images()
    for number, draw in ICONS.items():
        canvas = art.Canvas(32)
        draw(canvas)
        canvas.save(f"icons/{number}.png")
    image_strip("bitmaps/130.bmp")
    logo("bitmaps/135.bmp")
