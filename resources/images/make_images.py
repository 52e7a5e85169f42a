#!/usr/bin/env python3
"""Draws the program's images (PNG) from simple shapes.

Run from anywhere: python3 make_images.py  (writes next to this script).
Every shape is a signed distance function; coverage gives the antialiasing.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, w, h, rows):
    """rows: list of bytes objects, RGBA, w*4 each."""
    raw = bytearray()
    prev = None
    for r in rows:
        if prev is not None and r == prev:
            raw += b'\x02' + bytes(len(r))  # filter Up: identical row
        else:
            raw += b'\x00' + r
        prev = r

    def chunk(tag, data):
        c = struct.pack('>I', len(data)) + tag + data
        return c + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += chunk(b'IEND', b'')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(png)


# --- distance functions (unit: pixels of the target image) ---------------

def d_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def d_ring(cx, cy, r, t):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - t / 2


def d_rrect(x0, y0, x1, y1, rad):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - rad, (y1 - y0) / 2 - rad

    def f(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        out = math.hypot(max(qx, 0), max(qy, 0))
        return out + min(max(qx, qy), 0) - rad
    return f


def d_rect_outline(x0, y0, x1, y1, t):
    inner = d_rrect(x0 + t, y0 + t, x1 - t, y1 - t, 0)
    outer = d_rrect(x0, y0, x1, y1, 0)
    return lambda x, y: max(outer(x, y), -inner(x, y))


def d_segment(ax, ay, bx, by, t):
    def f(x, y):
        px, py = x - ax, y - ay
        vx, vy = bx - ax, by - ay
        h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * h, py - vy * h) - t / 2
    return f


def d_arc_top(cx, cy, r, t):
    """Upper half ring with straight legs going down to cy."""
    ring = d_ring(cx, cy, r, t)
    left = d_segment(cx - r, cy, cx - r, cy + r, t)
    right = d_segment(cx + r, cy, cx + r, cy + r, t)

    def f(x, y):
        a = ring(x, y) if y <= cy else 1e9
        return min(a, left(x, y), right(x, y))
    return f


def d_gear(cx, cy, r, teeth, depth):
    def f(x, y):
        a = math.atan2(y - cy, x - cx)
        wave = 0.5 + 0.5 * math.copysign(min(1, abs(math.cos(a * teeth)) * 3), math.cos(a * teeth))
        return math.hypot(x - cx, y - cy) - (r - depth + depth * wave)
    return f


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


# --- canvas ----------------------------------------------------------------

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def fill(self, sdf, color, scale=1.0):
        r, g, b = [c / 255 for c in color[:3]]
        a = (color[3] if len(color) > 3 else 255) / 255
        for j in range(self.h):
            for i in range(self.w):
                d = sdf((i + 0.5) / scale, (j + 0.5) / scale) * scale
                cov = max(0.0, min(1.0, 0.5 - d))
                if cov <= 0:
                    continue
                sa = a * cov
                p = self.px[j * self.w + i]
                da = p[3]
                oa = sa + da * (1 - sa)
                if oa > 0:
                    for k, sc in enumerate((r, g, b)):
                        p[k] = (sc * sa + p[k] * da * (1 - sa)) / oa
                p[3] = oa

    def fill_vgradient(self, sdf, top, bottom, scale=1.0):
        for j in range(self.h):
            t = j / max(1, self.h - 1)
            col = tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3))
            row_sdf = sdf
            # draw row by row with a row-limited function
            self._fill_row(row_sdf, col, j, scale)

    def _fill_row(self, sdf, col, j, scale):
        r, g, b = [c / 255 for c in col]
        for i in range(self.w):
            d = sdf((i + 0.5) / scale, (j + 0.5) / scale) * scale
            cov = max(0.0, min(1.0, 0.5 - d))
            if cov <= 0:
                continue
            p = self.px[j * self.w + i]
            da = p[3]
            oa = cov + da * (1 - cov)
            for k, sc in enumerate((r, g, b)):
                p[k] = (sc * cov + p[k] * da * (1 - cov)) / oa
            p[3] = oa

    def save(self, rel):
        rows = []
        for j in range(self.h):
            row = bytearray()
            for i in range(self.w):
                p = self.px[j * self.w + i]
                row += bytes(int(round(max(0, min(1, c)) * 255)) for c in p)
            rows.append(bytes(row))
        write_png(os.path.join(HERE, rel), self.w, self.h, rows)


# --- glyphs, drawn in a 24 x 22 design box ---------------------------------

def glyph_lock():
    body = d_rrect(5, 10, 19, 20, 2)
    hole = union(d_circle(12, 14, 1.6), d_segment(12, 14, 12, 17.2, 1.4))
    return union(subtract(body, hole), d_arc_top(12, 9.5, 4.3, 2.2))


def d_ellipse_ring(cx, cy, a, b, t):
    def f(x, y):
        k = math.hypot((x - cx) / a, (y - cy) / b)
        return abs(k - 1) * min(a, b) - t / 2
    return f


def glyph_globe():
    inside = d_circle(12, 11, 8.0)
    meridian = d_ellipse_ring(12, 11, 3.6, 8.0, 1.6)
    return union(d_ring(12, 11, 8.3, 1.8), lambda x, y: max(meridian(x, y), inside(x, y)),
                 d_segment(4.2, 11, 19.8, 11, 1.6), d_segment(5.8, 6.8, 18.2, 6.8, 1.3),
                 d_segment(5.8, 15.2, 18.2, 15.2, 1.3))


def glyph_clock():
    return union(d_ring(12, 11, 8.3, 1.9), d_segment(12, 11, 12, 5.8, 1.9),
                 d_segment(12, 11, 15.8, 13.2, 1.9))


def glyph_gear():
    return subtract(d_gear(12, 11, 9, 8, 2.2), d_circle(12, 11, 3.2))


def glyph_menu():
    return union(d_segment(6, 6, 18, 6, 2.2), d_segment(6, 11, 18, 11, 2.2),
                 d_segment(6, 16, 18, 16, 2.2))


GREY = (96, 96, 96)
DARK = (38, 38, 38)
BLUE = (78, 118, 225)


def tab_icon(name, glyph, states):
    for suffix, col in states:
        cv = Canvas(48, 44)
        cv.fill(glyph, col, scale=2.0)
        cv.save('Main/%s%s1x.png' % (name, suffix))


def window_buttons():
    s = 2.0
    mini = d_segment(3.5, 11.5, 12.5, 11.5, 1.6)
    full = d_rect_outline(3, 3, 13, 13, 1.5)
    restore = union(d_rect_outline(3, 6, 10, 13, 1.4),
                    subtract(d_rect_outline(6, 3, 13, 10, 1.4), d_rrect(3, 6, 10, 13, 0)))
    close = union(d_segment(4, 4, 12, 12, 1.7), d_segment(12, 4, 4, 12, 1.7))
    for name, g in (('wndMini', mini), ('wndFull', full), ('wndRestore', restore),
                    ('wndClose', close)):
        cv = Canvas(32, 32)
        cv.fill(g, (70, 70, 70), scale=s)
        cv.save('Main/%s1x.png' % name)


def product_icon(size, rel):
    s = size / 32.0
    cv = Canvas(size, size)
    cv.fill_vgradient(d_rrect(1, 1, 31, 31, 7), (104, 142, 240), (52, 86, 196), scale=s)
    body = d_rrect(9, 14.5, 23, 25.5, 2.2)
    hole = union(d_circle(16, 19, 1.8), d_segment(16, 19, 16, 22.5, 1.6))
    shackle = d_arc_top(16, 13.5, 4.4, 2.4)
    cv.fill(union(subtract(body, hole), shackle), (255, 255, 255), scale=s)
    cv.save(rel)


def background(rel, w, h):
    top, bottom = (28, 38, 64), (6, 8, 16)
    rows = []
    for j in range(h):
        t = j / (h - 1)
        col = bytes(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3)) + b'\xff'
        rows.append(col * w)
    write_png(os.path.join(HERE, rel), w, h, rows)


# --- main menu icons, drawn in a 16 x 16 design box -------------------------

def d_arc(cx, cy, r, t, a0, a1):
    """Ring segment between angles a0..a1 (radians, counter-clockwise from +x, y down)."""
    ring = d_ring(cx, cy, r, t)

    def f(x, y):
        a = math.atan2(-(y - cy), x - cx) % (2 * math.pi)
        lo, hi = a0 % (2 * math.pi), a1 % (2 * math.pi)
        inside = lo <= a <= hi if lo <= hi else (a >= lo or a <= hi)
        if inside:
            return ring(x, y)
        ends = []
        for e in (a0, a1):
            ex, ey = cx + r * math.cos(e), cy - r * math.sin(e)
            ends.append(math.hypot(x - ex, y - ey) - t / 2)
        return min(ends)
    return f


def menu_icons():
    ink = (70, 70, 70)
    t = 1.4
    icons = {
        'Main/mainMenu/language@2x.png': union(
            d_rect_outline(1.5, 2.5, 10.5, 9.5, 1.2), d_rrect(6.5, 7, 14.5, 13.5, 1),
            d_segment(3.5, 6, 8.5, 6, 1.1)),
        'log2x.png': union(
            d_rect_outline(3, 1.5, 13, 14.5, 1.2), d_segment(5.5, 5, 10.5, 5, 1.2),
            d_segment(5.5, 8, 10.5, 8, 1.2), d_segment(5.5, 11, 9, 11, 1.2)),
        'Main/mainMenu/export@2x.png': union(
            d_segment(2, 9, 2, 14, t), d_segment(2, 14, 14, 14, t), d_segment(14, 14, 14, 9, t),
            d_segment(8, 11, 8, 2, t), d_segment(8, 2, 5, 5, t), d_segment(8, 2, 11, 5, t)),
        'Main/mainMenu/import@2x.png': union(
            d_segment(2, 9, 2, 14, t), d_segment(2, 14, 14, 14, t), d_segment(14, 14, 14, 9, t),
            d_segment(8, 2, 8, 11, t), d_segment(8, 11, 5, 8, t), d_segment(8, 11, 11, 8, t)),
        'Main/mainMenu/pic_checkBrowserExtensions.png': union(
            d_ring(8, 8, 6.3, t), d_segment(5, 8.2, 7.2, 10.5, t), d_segment(7.2, 10.5, 11.2, 5.8, t)),
        'Main/mainMenu/guid@2x.png': union(
            d_rect_outline(2, 2.5, 8, 13.5, 1.2), d_rect_outline(8, 2.5, 14, 13.5, 1.2)),
        'Main/mainMenu/faq@2x.png': union(
            d_ring(8, 8, 6.5, 1.2), d_arc(8, 6.2, 2.2, 1.4, -math.pi / 2, math.pi),
            d_segment(8, 8.4, 8, 9.6, 1.4), d_circle(8, 11.8, 0.9)),
        'Main/mainMenu/help@2x.png': union(
            d_ring(8, 8, 5.5, 2.2), subtract(d_ring(8, 8, 5.5, 0.01), d_circle(8, 8, 0))),
        'Main/mainMenu/pic_showLog.png': union(
            d_rect_outline(1.5, 4, 14.5, 13.5, 1.2), d_segment(1.5, 4, 1.5, 2.8, 1.2),
            d_segment(1.5, 2.8, 6, 2.8, 1.2), d_segment(6, 2.8, 7.5, 4, 1.2)),
        'Main/mainMenu/update@2x.png': union(
            d_arc(8, 8, 5.5, t, math.radians(40), math.radians(330)),
            d_segment(12.2, 4.4, 12.4, 1.6, t), d_segment(12.2, 4.4, 9.6, 4.6, t)),
        'Main/mainMenu/about@2x.png': union(
            d_ring(8, 8, 6.5, 1.2), d_circle(8, 4.9, 0.95), d_segment(8, 7.2, 8, 11.6, 1.6)),
        'Main/mainMenu/exit@2x.png': union(
            d_arc(8, 8.6, 5.5, t, math.radians(120), math.radians(420)), d_segment(8, 1.8, 8, 8, t)),
    }
    for rel, g in icons.items():
        cv = Canvas(32, 32)
        cv.fill(g, ink, scale=2.0)
        cv.save(rel)


# --- Web Block page ----------------------------------------------------------

def switch_icons():
    # The switch, 38 x 20, drawn at twice the size (the schedule editor's too).
    for rel, track, knob_x in (('switchOn1x.png', BLUE, 28), ('switchOff1x.png', (190, 190, 190), 10)):
        cv = Canvas(76, 40)
        cv.fill(d_rrect(1, 1, 37, 19, 9), track, scale=2.0)
        cv.fill(d_circle(knob_x, 10, 7), (255, 255, 255), scale=2.0)
        cv.save(rel)


def web_block_icons():
    ink = (110, 110, 110)
    # Magnifier, 16 x 17.
    cv = Canvas(16, 17)
    cv.fill(union(d_ring(6.8, 6.8, 4.6, 1.6), d_segment(10.2, 10.4, 14.2, 14.6, 2.0)), ink)
    cv.save('Main/pic_search@1x.png')
    # Clear button of the search field: a grey disc with a white cross.
    cv = Canvas(16, 16)
    cv.fill(d_circle(8, 8, 7), (170, 170, 170))
    cv.fill(union(d_segment(5.3, 5.3, 10.7, 10.7, 1.5), d_segment(10.7, 5.3, 5.3, 10.7, 1.5)), (255, 255, 255))
    cv.save('Main/mainMenu/exit@1x.png')
    # Schedule button of a row: a clock, drawn at twice its 14 x 14 size; blue
    # while the entry has its own schedule (schedule1x as on the App Lock tiles).
    clock = union(d_ring(7, 7, 5.6, 1.3), d_segment(7, 7, 7, 3.6, 1.3), d_segment(7, 7, 9.6, 8.4, 1.3))
    for rel, col in (('Main/schedule1x.png', (110, 110, 110)), ('Main/schedule2x.png', (96, 96, 96)),
                     ('Main/scheduleUse2x.png', BLUE)):
        cv = Canvas(28, 28)
        if rel == 'Main/schedule1x.png':
            cv.fill(d_circle(7, 7, 6.9), (255, 255, 255, 230), scale=2.0)
        cv.fill(clock, col, scale=2.0)
        cv.save(rel)
    # Delete button of a row: a red disc with a white bar.
    cv = Canvas(32, 32)
    cv.fill(d_circle(8, 8, 7), (222, 76, 66), scale=2.0)
    cv.fill(d_segment(4.6, 8, 11.4, 8, 1.8), (255, 255, 255), scale=2.0)
    cv.save('Main/remove2x.png')


def show_in_folder_icon():
    """An open folder with a magnifier: show the chosen file in the file manager."""
    ink = (70, 70, 70)
    t = 1.3
    g = union(
        d_rect_outline(1.5, 4, 10, 12.5, t), d_segment(1.5, 4, 1.5, 2.8, t),
        d_segment(1.5, 2.8, 5, 2.8, t), d_segment(5, 2.8, 6.2, 4, t),
        d_ring(10.5, 9.5, 2.6, t), d_segment(12.4, 11.4, 14.3, 13.3, 1.8))
    cv = Canvas(30, 30)
    cv.fill(g, ink, scale=2.0)
    cv.save('Main/showInFinder2@1x.png')


# --- App Lock page and schedule editor ------------------------------------

def page_images():
    # The large add button of the grid and the add tile: a ring with a plus.
    cv = Canvas(70, 68)
    cv.fill(d_ring(35, 34, 30, 2.4), (150, 150, 150))
    cv.fill(union(d_segment(35, 20, 35, 48, 3.2), d_segment(21, 34, 49, 34, 3.2)), (150, 150, 150))
    cv.save('Main/addApp1x.png')

    # Tile buttons, drawn at twice their 14 x 14 size (schedule1x: see
    # web_block_icons); blue while the program has its own schedule.
    clock = union(d_ring(7, 7, 5.6, 1.3), d_segment(7, 7, 7, 3.6, 1.3), d_segment(7, 7, 9.6, 8.4, 1.3))
    cv = Canvas(28, 28)
    cv.fill(d_circle(7, 7, 6.9), (255, 255, 255, 230), scale=2.0)
    cv.fill(clock, BLUE, scale=2.0)
    cv.save('Main/scheduleUse1x.png')
    cv = Canvas(28, 28)
    cv.fill(d_circle(7, 7, 6.6), (214, 72, 72), scale=2.0)
    cv.fill(union(d_segment(4.6, 4.6, 9.4, 9.4, 1.5), d_segment(9.4, 4.6, 4.6, 9.4, 1.5)),
            (255, 255, 255), scale=2.0)
    cv.save('Main/remove1x.png')

    # The image of a program without an icon: a window with a title bar.
    s = 256 / 32.0
    cv = Canvas(256, 256)
    cv.fill(d_rrect(3, 5, 29, 27, 2.5), (120, 132, 150), scale=s)
    cv.fill(d_rrect(4.5, 10, 27.5, 25.5, 1.2), (236, 240, 246), scale=s)
    for cx in (6.5, 9.0, 11.5):
        cv.fill(d_circle(cx, 7.5, 0.9), (236, 240, 246), scale=s)
    cv.fill(union(d_segment(8, 15, 20, 15, 1.4), d_segment(8, 18.5, 24, 18.5, 1.4),
                  d_segment(8, 22, 16, 22, 1.4)), (150, 160, 176), scale=s)
    # Shown as ":/Corvanta/Resource/3.jpeg" (resources/CMakeLists.txt).
    cv.save('3.jpeg.png')


def main():
    tab_icon('appLock', glyph_lock(), (('', GREY), ('Press', DARK), ('Select', BLUE)))
    tab_icon('webblock', glyph_globe(), (('', GREY), ('Press', DARK), ('Select', BLUE)))
    tab_icon('ScheduleMenu', glyph_clock(), (('', GREY), ('Press', DARK)))
    tab_icon('Preferences', glyph_gear(), (('', GREY), ('Press', DARK)))
    tab_icon('Menu', glyph_menu(), (('', GREY), ('Press', DARK)))
    window_buttons()
    product_icon(16, 'icon16x16.png')
    product_icon(32, 'icon32x32.png')
    product_icon(128, 'icon28x128.png')
    product_icon(256, 'icon256x256.png')
    background('pwdBg1x.png', 1920, 1080)
    menu_icons()
    switch_icons()
    web_block_icons()
    show_in_folder_icon()
    page_images()


if __name__ == '__main__':
    main()
