#!/usr/bin/env python3
"""Draws the resource library's bitmaps, icons and cursors as PNG files.

The images are simple shapes of our own; run this script again to remake them after a
change here. Magenta (255, 0, 255) is the background that the window layer replaces by
the window or highlight colour.
"""
import colorsys
import os
import struct
import sys
import zlib

MAGENTA = (255, 0, 255, 255)
CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)


def write_png(path, pixels):
    height = len(pixels)
    width = len(pixels[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_ico(path, pixels):
    """One 32-bit image: the icon directory, a bitmap header of twice the height, the
    colour rows bottom up (BGRA) and the transparency mask rows (a set bit is clear)."""
    height = len(pixels)
    width = len(pixels[0])
    rows = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
    mask_stride = ((width + 31) // 32) * 4
    mask = b""
    for row in reversed(pixels):
        bits = bytearray(mask_stride)
        for x, px in enumerate(row):
            if px[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
    image = header + rows + mask
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(icondir + entry + image)


def canvas(w, h, fill):
    return [[fill for _ in range(w)] for _ in range(h)]


def pattern(fn):
    return [[BLACK if fn(x, y) else WHITE for x in range(8)] for y in range(8)]


def hue(i, n, light=0.5, sat=0.75):
    r, g, b = colorsys.hls_to_rgb((i * 0.61803) % 1.0, light, sat)
    return (int(r * 255), int(g * 255), int(b * 255), 255)


def shape_in(shape, x, y, size=12):
    c = (size - 1) / 2.0
    dx, dy = x - c, y - c
    if shape == 0:
        return True
    if shape == 1:
        return dx * dx + dy * dy <= c * c + 0.5
    if shape == 2:
        return abs(dx) + abs(dy) <= c + 0.5
    return y >= 2 and abs(dx) <= (y - 1) / 2.0 + 0.5


def draw_glyph(img, ox, oy, colour, shape, mode):
    """mode: normal (solid with a dark edge), faded (checkered), outline (edge only)."""
    size = 12
    for y in range(size):
        for x in range(size):
            if not shape_in(shape, x, y, size):
                continue
            edge = not all(shape_in(shape, x + ex, y + ey, size) for ex, ey in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge:
                px = BLACK if mode != "faded" else (128, 128, 128, 255)
            elif mode == "outline":
                continue
            elif mode == "faded":
                px = colour if (x + y) % 2 == 0 else (192, 192, 192, 255)
            else:
                px = colour
            img[oy + y][ox + x] = px


def icon_strip(n, seed):
    img = canvas(16 * n, 16, MAGENTA)
    for i in range(n):
        draw_glyph(img, 16 * i + 2, 2, hue(i + seed, n + seed), (i + seed) % 4, "normal")
    return img


def box(sign):
    img = canvas(9, 9, WHITE)
    for i in range(9):
        img[0][i] = img[8][i] = img[i][0] = img[i][8] = (128, 128, 128, 255)
    for i in range(2, 7):
        img[4][i] = BLACK
        if sign == "+":
            img[i][4] = BLACK
    return img


def cursor(kind):
    img = canvas(32, 32, CLEAR)

    def put(x, y, px=BLACK):
        if 0 <= x < 32 and 0 <= y < 32:
            img[y][x] = px

    def line(x0, y0, x1, y1):
        n = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i // max(n, 1)
            y = y0 + (y1 - y0) * i // max(n, 1)
            put(x, y)
            put(x + 1, y, WHITE) if img[y][min(x + 1, 31)] == CLEAR else None

    def arrow(x0, y0, x1, y1):
        line(x0, y0, x1, y1)
        for (ax, ay) in ((x0, y0), (x1, y1)):
            for d in range(1, 4):
                if x0 == x1:
                    s = 1 if ay == min(y0, y1) else -1
                    put(ax - d, ay + s * d)
                    put(ax + d, ay + s * d)
                else:
                    s = 1 if ax == min(x0, x1) else -1
                    put(ax + s * d, ay - d)
                    put(ax + s * d, ay + d)

    if kind in ("resize", "move"):
        arrow(16, 4, 16, 28)
        arrow(4, 16, 28, 16)
    elif kind == "hresize":
        arrow(4, 16, 28, 16)
        for y in range(10, 23):
            put(15, y)
            put(17, y)
    elif kind == "vresize":
        arrow(16, 4, 16, 28)
        for x in range(10, 23):
            put(x, 15)
            put(x, 17)
    elif kind == "nogo":
        for y in range(32):
            for x in range(32):
                d = (x - 16) ** 2 + (y - 16) ** 2
                if 81 <= d <= 121 or (abs(x - y) <= 1 and d <= 121):
                    put(x, y)
    elif kind in ("drag", "drop"):
        # The arrow with the dragged item under it; a plus where a drop is taken.
        for y in range(2, 20):
            for x in range(2, 2 + (y - 2) // 2 + 1):
                put(x, y, BLACK if x == 2 or x == 2 + (y - 2) // 2 or y == 19 else WHITE)
        for y in range(20, 30):
            for x in range(10, 24):
                put(x, y, BLACK if x in (10, 23) or y in (20, 29) else WHITE)
        if kind == "drop":
            for i in range(13, 21):
                put(i, 24)
                put(i, 25)
            for i in range(21, 29):
                put(16, i)
                put(17, i)
    elif kind == "hand":
        # A pointing hand: the finger up from the hot spot at 6, 1, the fist below it.
        for y in range(1, 14):
            for x in (5, 8):
                put(x, y)
        for x in range(5, 9):
            put(x, 0 if x in (6, 7) else 1)
        for y in range(10, 26):
            put(2 if y > 14 else 5, y)
            put(20, y)
        for x in range(2, 21):
            put(x, 26)
        for x in range(8, 21):
            put(x, 10 + (x - 8) % 4 // 3)
        for y in range(2, 26):
            for x in range(3, 20):
                if img[y][x] == CLEAR and (x > 5 or y > 14) and (x < 8 and y < 14 or y > 10):
                    put(x, y, WHITE)
        for y in range(2, 14):
            for x in (6, 7):
                put(x, y, WHITE)
    elif kind == "textmove":
        for y in range(2, 20):
            for x in range(2, 2 + (y - 2) // 2 + 1):
                put(x, y, BLACK if x == 2 or x == 2 + (y - 2) // 2 or y == 19 else WHITE)
        for x in range(12, 28):
            put(x, 22)
            put(x, 26)
        for x in range(12, 22):
            put(x, 30)
    return img


def band_icon(colour):
    """A report band's picture: a page with a coloured band across, on the band's grey."""
    grey = (192, 192, 192, 255)
    img = canvas(14, 12, grey)
    for y in range(12):
        for x in range(1, 13):
            edge = y in (0, 11) or x in (1, 12)
            img[y][x] = BLACK if edge else WHITE
    for y in (4, 5, 6, 7):
        for x in range(2, 12):
            img[y][x] = colour
    for x in range(3, 11, 2):
        img[2][x] = img[9][x] = (128, 128, 128, 255)
    return img


def region_marker(frame, back, fill):
    """A region's marker: a small tab with a frame, drawn at the region's top-left corner."""
    img = canvas(16, 12, back)
    for y in range(12):
        for x in range(16):
            if y in (0, 11) or x in (0, 15):
                img[y][x] = frame
            elif 2 <= y <= 9 and 2 <= x <= 13 and (y in (2, 9) or x in (2, 13)):
                img[y][x] = fill
    for x in range(4, 12):
        img[5][x] = img[6][x] = fill
    return img


def app_icon():
    img = canvas(32, 32, CLEAR)
    for y in range(32):
        for x in range(32):
            d = (x - 15.5) ** 2 + (y - 15.5) ** 2
            if d <= 15 * 15:
                wave = 18 + int(2 * ((x // 4) % 2))
                img[y][x] = (40, 90, 160, 255) if y >= wave else (150, 200, 235, 255)
    return img


def splash():
    w, h = 320, 160
    img = canvas(w, h, WHITE)
    for y in range(h):
        for x in range(w):
            if x in (0, w - 1) or y in (0, h - 1):
                img[y][x] = BLACK
                continue
            shore = 100 + int(6 * ((x // 20) % 2)) - x // 40
            if y < shore:
                t = y / shore
                img[y][x] = (int(150 + 80 * t), int(200 + 40 * t), 240, 255)
            else:
                depth = (y - shore) / (h - shore)
                img[y][x] = (int(40 - 20 * depth), int(90 - 40 * depth), int(160 - 40 * depth), 255)
    return img



def about_back():
    """The About window's picture: white, the logo at 21..79 x 10..48, a band of water."""
    w, h = 545, 360
    img = canvas(w, h, WHITE)
    for y in range(10, 49):
        for x in range(21, 80):
            shore = 30 + (x // 10) % 2
            img[y][x] = (150, 200, 235, 255) if y < shore else (40, 90, 160, 255)
    for y in range(60, 66):
        for x in range(w):
            img[y][x] = (40, 90, 160, 255)
    return img


def window_back(w, h):
    """The notices and agreement windows' picture: light grey with a blue edge."""
    img = canvas(w, h, (236, 240, 244, 255))
    for y in range(h):
        for x in range(w):
            if x < 3 or y < 3 or x >= w - 3 or y >= h - 3:
                img[y][x] = (40, 90, 160, 255)
    return img


def open_glyph():
    """The agreement window's open button: a sheet with lines of text, 16 x 16."""
    img = canvas(16, 16, CLEAR)
    for y in range(1, 15):
        for x in range(3, 13):
            img[y][x] = BLACK if x in (3, 12) or y in (1, 14) else WHITE
    for i in range(4):
        for x in range(5, 11 - 2 * (i % 2)):
            img[4 + 3 * i][x] = (40, 90, 160, 255)
    return img


def page_icon(colour, lines):
    """A sheet of paper with lines of text in a colour (none: an empty sheet)."""
    img = canvas(32, 32, CLEAR)
    for y in range(3, 29):
        for x in range(6, 26):
            img[y][x] = BLACK if x in (6, 25) or y in (3, 28) else WHITE
    for i in range(lines):
        for x in range(9, 23 - 4 * (i % 2)):
            img[7 + 4 * i][x] = colour
    return img


def parameter_image():
    """The picture of a parameter in the source code object window's list: a field's box with
    a line of text, 13 pixels wide, on lime, the colour the list makes clear."""
    lime = (0, 255, 0, 255)
    img = canvas(13, 13, lime)
    for y in range(2, 11):
        for x in range(1, 12):
            img[y][x] = BLACK if x in (1, 11) or y in (2, 10) else WHITE
    for x in range(3, 10):
        img[6][x] = (40, 90, 160, 255)
    return img


def placement_image():
    """The picture a diagram shows where a new node is being placed: a node's box in a dashed
    outline with a cross on its top left corner, the point it lands at, on magenta."""
    img = canvas(32, 32, MAGENTA)
    ink = (40, 90, 160, 255)
    for y in range(4, 28):
        for x in range(4, 30):
            if x in (4, 29) or y in (4, 27):
                img[y][x] = ink if (x + y) % 4 < 2 else WHITE
    for i in range(0, 9):
        img[4][i] = BLACK
        img[i][4] = BLACK
    return img


def main(out):
    os.makedirs(out, exist_ok=True)
    patterns = {
        "h45": lambda x, y: (x + y) % 8 == 7,
        "h135": lambda x, y: (x - y) % 8 == 0,
        "hhorz": lambda x, y: y == 4,
        "hvert": lambda x, y: x == 4,
        "hox": lambda x, y: x == 4 or y == 4,
        "hx": lambda x, y: (x + y) % 8 == 7 or (x - y) % 8 == 0,
        "shaded": lambda x, y: (x + y) % 2 == 0,
        "ad-dots": lambda x, y: x % 2 == 0 and y % 2 == 0,
        "ad-diagonal": lambda x, y: (x + y) % 4 == 0,
        "ad-grid": lambda x, y: x % 4 == 0 or y % 4 == 0,
    }
    for name, fn in patterns.items():
        write_png(os.path.join(out, name + ".png"), pattern(fn))
    write_png(os.path.join(out, "icons.png"), icon_strip(8, 3))
    write_png(os.path.join(out, "extraicons.png"), icon_strip(8, 11))
    write_png(os.path.join(out, "plus.png"), box("+"))
    write_png(os.path.join(out, "minus.png"), box("-"))
    for name in ("resize", "hresize", "vresize", "move", "nogo", "textmove", "drag", "drop", "hand"):
        write_png(os.path.join(out, "cursor-" + name + ".png"), cursor(name))
    write_png(os.path.join(out, "tarn.png"), app_icon())
    # The pictures on a report region's band.
    write_png(os.path.join(out, "rptband.png"), band_icon((40, 90, 160, 255)))
    write_png(os.path.join(out, "rptband2.png"), band_icon((160, 60, 40, 255)))
    # The markers of a Windows region and of a terminal region in the layout designer.
    write_png(os.path.join(out, "rgnmarker.png"), region_marker(BLACK, (255, 255, 192, 255), (40, 90, 160, 255)))
    write_png(os.path.join(out, "nptrgnmarker.png"), region_marker((0, 255, 0, 255), BLACK, (0, 255, 0, 255)))
    # The icon generated resource scripts name when a panel has none of its own.
    write_ico(os.path.join(out, "ryapp.ico"), app_icon())
    write_png(os.path.join(out, "splash.png"), splash())
    write_png(os.path.join(out, "about.png"), about_back())
    write_png(os.path.join(out, "about-window.png"), window_back(405, 325))
    write_png(os.path.join(out, "about-open.png"), open_glyph())
    write_png(os.path.join(out, "msglog-empty.png"), page_icon(BLACK, 0))
    write_png(os.path.join(out, "msglog-full.png"), page_icon((200, 40, 40, 255), 5))
    write_png(os.path.join(out, "shellbuild.png"), page_icon((40, 120, 40, 255), 5))
    write_png(os.path.join(out, "narrative.png"), page_icon((40, 90, 160, 255), 5))
    write_png(os.path.join(out, "modeleditor.png"), page_icon((150, 60, 150, 255), 3))
    write_png(os.path.join(out, "viewprops.png"), page_icon((60, 130, 150, 255), 4))
    write_png(os.path.join(out, "objprops.png"), page_icon((60, 130, 130, 255), 4))
    write_png(os.path.join(out, "enttmp.png"), page_icon((170, 110, 30, 255), 4))
    write_png(os.path.join(out, "entityattributes.png"), page_icon((40, 130, 130, 255), 4))
    write_png(os.path.join(out, "userwin.png"), page_icon((90, 90, 170, 255), 3))
    write_png(os.path.join(out, "varientwin.png"), page_icon((150, 60, 150, 255), 2))
    write_png(os.path.join(out, "languagewin.png"), page_icon((60, 150, 90, 255), 3))
    write_png(os.path.join(out, "levelwin.png"), page_icon((150, 130, 40, 255), 4))
    write_png(os.path.join(out, "versionwin.png"), page_icon((170, 70, 60, 255), 5))
    write_png(os.path.join(out, "verbgroupwin.png"), page_icon((60, 110, 170, 255), 6))
    write_png(os.path.join(out, "statewin.png"), page_icon((110, 150, 50, 255), 2))
    write_png(os.path.join(out, "conflicts.png"), page_icon((200, 120, 30, 255), 5))
    write_png(os.path.join(out, "groupmodel.png"), page_icon((40, 100, 170, 255), 2))
    write_png(os.path.join(out, "actiondiagram.png"), page_icon((30, 140, 70, 255), 6))
    write_png(os.path.join(out, "genlist.png"), page_icon((180, 70, 40, 255), 6))
    write_png(os.path.join(out, "srcedit.png"), page_icon((120, 60, 30, 255), 6))
    write_png(os.path.join(out, "srcparams.png"), parameter_image())
    write_png(os.path.join(out, "diagram-placement.png"), placement_image())
    # The pages of the generate and build options sheet.
    build_pages = {
        "bldopt-dbcs": ((120, 40, 160, 255), 2),
        "bldopt-alccfg": ((40, 120, 160, 255), 3),
        "bldopt-alcparms": ((40, 160, 120, 255), 5),
        "bldopt-topics": ((160, 120, 40, 255), 3),
        "bldopt-systemi": ((40, 60, 160, 255), 4),
        "bldopt-genopts": ((160, 40, 60, 255), 5),
        "bldopt-java": ((200, 110, 20, 255), 4),
        "bldopt-ejb": ((110, 60, 20, 255), 6),
        "bldopt-csharp": ((100, 40, 120, 255), 5),
        "bldopt-dirs": ((60, 140, 60, 255), 4),
        "bldopt-systems": ((40, 100, 140, 255), 3),
        "bldopt-cpp": ((30, 80, 170, 255), 5),
        "bldopt-csharpbuild": ((120, 50, 140, 255), 3),
        "bldopt-odbc": ((30, 130, 130, 255), 4),
        "usrbld-wincint": ((40, 110, 60, 255), 2),
        "usrbld-wincext": ((40, 110, 60, 255), 4),
        "usrbld-ntint": ((60, 60, 150, 255), 2),
        "usrbld-ntext": ((60, 60, 150, 255), 4),
        "usrbld-panel": ((150, 90, 40, 255), 3),
        "usrbld-topic": ((150, 40, 90, 255), 3),
        "usrbld-exe": ((90, 90, 90, 255), 5),
    }
    for name, (colour, lines) in build_pages.items():
        write_png(os.path.join(out, name + ".png"), page_icon(colour, lines))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "images"))
