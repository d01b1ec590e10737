#!/usr/bin/env python3
"""Draws the applet's icons and bitmaps and writes them as PNG and BMP files (no dependencies),
with the drawings in shared/graphics/artwork.py that the viewer's script uses too.

Run from this folder: python3 make_artwork.py. The files are committed; this script is how
they were made, so the artwork can be changed in one place."""
import math
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "shared", "graphics"))
import artwork as art  # noqa: E402


def applet(c):
    art.joystick(c)
    c.fill(art.circle(25, 25, 6.5), (255, 255, 255))
    c.fill(art.circle(25, 25, 5.5), art.BRINDLE)
    c.fill(art.ring(25, 25, 2.2, 3.6), (255, 255, 255))
    for k in range(6):
        a = k * math.pi / 3
        c.fill(art.segment(25 + 3 * math.cos(a), 25 + 3 * math.sin(a), 25 + 5 * math.cos(a), 25 + 5 * math.sin(a), 1.5), (255, 255, 255))


def unknown(c):
    c.fill(art.rect(4, 4, 28, 28, 4), art.LIGHT)
    c.fill(art.rect(5, 5, 27, 27, 3.5), (236, 238, 242))
    art.joystick(c)


ICONS = {214: applet, 215: art.joystick, 213: art.yoke, 202: art.gamepad, 200: art.wheel, 100: unknown,
         157: art.gamepad}


def banner(path):
    """Bitmap 132: the brindle-striped product logo with a joystick badge, 100 x 43."""
    w, h = 100, 43
    palette = [(255, 255, 255), (176, 104, 36), (120, 66, 22), (40, 44, 52), (206, 48, 40), (112, 122, 138)]
    pixels = []
    for y in range(h):
        for x in range(w):
            stripe = (x + 0.6 * y + 4 * math.sin(y / 5.0)) % 12
            colour = 2 if stripe < 4 else 1
            if 4 <= y < h - 4 and 4 <= x < 40:
                colour = 0
                if (x - 22) ** 2 + (y - 12) ** 2 <= 20:
                    colour = 4
                elif 21 <= x <= 23 and 12 <= y <= 32:
                    colour = 3
                elif 10 <= x <= 34 and 30 <= y <= 36:
                    colour = 5
            pixels.append(colour)
    art.bmp8(path, w, h, palette, pixels)


if __name__ == "__main__":
    os.chdir(here)
    for number, draw in ICONS.items():
        canvas = art.Canvas(32)
        draw(canvas)
        canvas.save(f"icons/{number}.png")
    banner("bitmaps/132.bmp")
    art.test_panel_images()
