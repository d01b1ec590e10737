"""Drawings both deliverables' artwork scripts use (no dependencies): the supersampled canvas
and its shapes, the controller drawings, the PNG and 8-bit BMP writers, and the test panel's
canvases, button lights and POV icons, which both deliverables carry."""
import math
import struct
import zlib

SS = 4  # supersampling per axis


def png(path, w, h, rgba):
    raw = b"".join(b"\0" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [(0, 0, 0, 0)] * (size * size)

    def fill(self, inside, colour):
        """inside(x, y) in icon units 0..32; colour (r, g, b)."""
        n = self.size
        scale = 32.0 / n
        for py in range(n):
            for px in range(n):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        x = (px + (sx + 0.5) / SS) * scale
                        y = (py + (sy + 0.5) / SS) * scale
                        hits += inside(x, y)
                if hits:
                    a = hits / (SS * SS)
                    r0, g0, b0, a0 = self.px[py * n + px]
                    a0 /= 255.0
                    out_a = a + a0 * (1 - a)
                    mix = lambda c, c0: int(round((c * a + c0 * a0 * (1 - a)) / out_a))
                    self.px[py * n + px] = (mix(colour[0], r0), mix(colour[1], g0), mix(colour[2], b0), int(round(out_a * 255)))

    def save(self, path):
        png(path, self.size, self.size, [c for p in self.px for c in p])


def rect(x0, y0, x1, y1, r=0.0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 1e-9
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def segment(x0, y0, x1, y1, w):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (w / 2) ** 2
    return inside


DARK = (40, 44, 52)
STEEL = (112, 122, 138)
LIGHT = (196, 204, 214)
RED = (206, 48, 40)
BRINDLE = (176, 104, 36)
GREEN = (60, 150, 70)
BLUE = (48, 96, 196)


def joystick(c):
    c.fill(ellipse(16, 26, 12, 4.5), DARK)
    c.fill(rect(5, 21, 27, 26, 3), STEEL)
    c.fill(segment(16, 22, 16, 9, 3.2), DARK)
    c.fill(circle(16, 7.5, 4.5), RED)
    c.fill(circle(14.6, 6.2, 1.3), (240, 140, 130))
    c.fill(circle(23, 22.5, 1.6), BRINDLE)


def yoke(c):
    c.fill(rect(14, 14, 18, 30, 1), STEEL)
    c.fill(rect(3, 8, 29, 14, 3), DARK)
    c.fill(rect(3, 4, 8, 20, 2.5), DARK)
    c.fill(rect(24, 4, 29, 20, 2.5), DARK)
    c.fill(circle(5.5, 6.5, 1.4), RED)
    c.fill(circle(26.5, 6.5, 1.4), RED)
    c.fill(rect(12, 9.5, 20, 12.5, 1), BRINDLE)


def gamepad(c):
    c.fill(ellipse(9, 19, 7, 9), DARK)
    c.fill(ellipse(23, 19, 7, 9), DARK)
    c.fill(rect(7, 10, 25, 22, 4), DARK)
    c.fill(rect(6, 15, 12, 17, 0.5), LIGHT)
    c.fill(rect(8, 13, 10, 19, 0.5), LIGHT)
    c.fill(circle(22, 13.5, 1.6), RED)
    c.fill(circle(25, 16.5, 1.6), BLUE)
    c.fill(circle(19, 16.5, 1.6), GREEN)
    c.fill(circle(22, 19.5, 1.6), BRINDLE)


def wheel(c):
    c.fill(ring(16, 16, 10.5, 14), DARK)
    c.fill(circle(16, 16, 4), STEEL)
    c.fill(segment(4, 15, 28, 15, 3.2), DARK)
    c.fill(segment(16, 16, 16, 29, 3.2), DARK)
    c.fill(circle(16, 16, 2), BRINDLE)
    c.fill(rect(14.5, 2, 17.5, 5, 0.5), RED)


def bmp8(path, w, h, palette, pixels):
    """8-bit indexed BMP, bottom-up rows padded to 4 bytes."""
    stride = (w + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytes(pixels[y * w:(y + 1) * w])
        data += row + b"\0" * (stride - w)
    pal = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette) + b"\0" * 4 * (256 - len(palette))
    offset = 14 + 40 + len(pal)
    header = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(data), 2835, 2835, 256, 0)
    with open(path, "wb") as f:
        f.write(header + info + pal + data)


# Test panel artwork. One palette serves all of it; index 0 is pure blue, the key colour of
# the overlays and the crosshair (their transparent parts).
PANEL = [(0, 0, 255), (0, 0, 0), (64, 64, 64), (128, 128, 128), (192, 192, 192), (255, 255, 255),
         (128, 0, 0), (255, 0, 0), (16, 40, 24), (40, 120, 56), (96, 200, 110), (160, 160, 160),
         (60, 60, 60), (255, 224, 96)]
KEY, BLACK, DARKGREY, GREY, LIGHTGREY, WHITE, DARKRED, BRIGHTRED = range(8)
FIELD, GRID, CENTRE, DIMGRID, DIMFIELD, GOLD = 8, 9, 10, 11, 12, 13


def xy_field(path, active):
    """Bitmaps 171 (active) and 182 (inactive): the 82 x 82 field the crosshair moves over."""
    n = 82
    field, grid, centre = (FIELD, GRID, CENTRE) if active else (DIMFIELD, DARKGREY, DIMGRID)
    pixels = []
    for y in range(n):
        for x in range(n):
            colour = field
            if x % 10 == 0 or y % 10 == 0:
                colour = grid
            if x in (40, 41) or y in (40, 41):
                colour = centre
            if x in (0, n - 1) or y in (0, n - 1):
                colour = BLACK
            pixels.append(colour)
    bmp8(path, n, n, PANEL, pixels)


def crosshair(path):
    """Bitmap 178: the 13 x 13 crosshair; its corner pixel names its transparent index."""
    n = 13
    pixels = []
    for y in range(n):
        for x in range(n):
            d = math.hypot(x - 6, y - 6)
            colour = KEY
            if 4.3 <= d <= 5.6:
                colour = BRIGHTRED
            if (x == 6 or y == 6) and d <= 6:
                colour = GOLD if d < 2 else BRIGHTRED
            pixels.append(colour)
    bmp8(path, n, n, PANEL, pixels)


def bar(path):
    """Bitmap 181: the 13 x 82 bar the canvas paints its value into."""
    bmp8(path, 13, 82, PANEL, [LIGHTGREY] * (13 * 82))


def bar_overlay(path, active):
    """Bitmaps 186 (active) and 187 (inactive): the frame and scale over the bar. The active
    overlay leaves the bar visible (pure blue); the inactive one hatches it over."""
    w, h = 13, 82
    pixels = []
    for y in range(h):
        for x in range(w):
            colour = KEY
            if not active and (x + y) % 4 == 0:
                colour = GREY
            if x in (0, w - 1) or y in (0, h - 1):
                colour = BLACK
            elif y % 8 == 0 and (x <= 2 or x >= w - 3):
                colour = BLACK if active else DARKGREY
            pixels.append(colour)
    bmp8(path, w, h, PANEL, pixels)


def button_light(path, lit, available=True):
    """Bitmaps 169 (released), 170 (pressed) and 180 (no such button): 15 x 14 lights."""
    w, h = 15, 14
    face = (BRIGHTRED if lit else DARKRED) if available else LIGHTGREY
    pixels = []
    for y in range(h):
        for x in range(w):
            colour = face
            if x in (0, w - 1) or y in (0, h - 1):
                colour = BLACK if available else GREY
            elif lit and 2 <= x <= 4 and 2 <= y <= 3:
                colour = WHITE
            pixels.append(colour)
    bmp8(path, w, h, PANEL, pixels)


def pov(c, lit, dark):
    """Icons 103 to 108: four arrows around a hub; `lit` names the lit one."""
    arrows = {
        "up": [(16, 3), (10, 11), (22, 11)],
        "down": [(16, 29), (10, 21), (22, 21)],
        "left": [(3, 16), (11, 10), (11, 22)],
        "right": [(29, 16), (21, 10), (21, 22)],
    }

    def triangle(points):
        (x0, y0), (x1, y1), (x2, y2) = points
        def inside(x, y):
            d0 = (x - x1) * (y0 - y1) - (x0 - x1) * (y - y1)
            d1 = (x - x2) * (y1 - y2) - (x1 - x2) * (y - y2)
            d2 = (x - x0) * (y2 - y0) - (x2 - x0) * (y - y0)
            return (d0 <= 0 and d1 <= 0 and d2 <= 0) or (d0 >= 0 and d1 >= 0 and d2 >= 0)
        return inside

    c.fill(circle(16, 16, 4), dark)
    for name, points in arrows.items():
        c.fill(triangle(points), RED if name == lit else dark)


POV_ICONS = {103: "up", 104: "down", 105: "left", 106: "right", 107: None}


def test_panel_images():
    """The test panel's canvases, button lights and POV icons, into the current folder."""
    xy_field("bitmaps/171.bmp", True)
    xy_field("bitmaps/182.bmp", False)
    crosshair("bitmaps/178.bmp")
    bar("bitmaps/181.bmp")
    bar_overlay("bitmaps/186.bmp", True)
    bar_overlay("bitmaps/187.bmp", False)
    button_light("bitmaps/169.bmp", False)
    button_light("bitmaps/170.bmp", True)
    button_light("bitmaps/180.bmp", False, available=False)
    for number, lit in POV_ICONS.items():
        canvas = Canvas(32)
        pov(canvas, lit, DARK)
        canvas.save(f"icons/{number}.png")
    inactive = Canvas(32)
    pov(inactive, None, LIGHT)
    inactive.save("icons/108.png")
