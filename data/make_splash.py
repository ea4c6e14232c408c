#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the start-up picture data/splash.bmp: 640 x 442 pixels, 16 colours (4 bits a pixel).

Only the top-left 543 x 370 pixels show in the splash window, so everything of interest is
drawn there: the program's name, a page of a ledger and a Russian abacus (schoty).
Run it again after a change: python3 data/make_splash.py
"""

import os
import struct

WIDTH, HEIGHT = 640, 442
VISIBLE_W, VISIBLE_H = 543, 370

# The sixteen colours of the standard palette, by index.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)

# A 5 x 7 capital font: the letters, digits and signs the picture needs.
GLYPHS = {
    "А": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "Б": ["#####", "#....", "#....", "####.", "#...#", "#...#", "####."],
    "В": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "Г": ["#####", "#....", "#....", "#....", "#....", "#....", "#...."],
    "Д": [".###.", ".#.#.", ".#.#.", ".#.#.", "#...#", "#####", "#...#"],
    "Е": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "И": ["#...#", "#...#", "#..##", "#.#.#", "##..#", "#...#", "#...#"],
    "К": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "Л": ["..###", ".#..#", ".#..#", ".#..#", ".#..#", ".#..#", "#...#"],
    "М": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "О": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "П": ["#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#"],
    "Р": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "С": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "Т": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "У": ["#...#", "#...#", "#...#", ".####", "....#", "#...#", ".###."],
    "Х": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Ч": ["#...#", "#...#", "#...#", ".####", "....#", "....#", "....#"],
    "Щ": ["#.#.#", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "#####", "....#"],
    "Ю": ["#..#.", "#.#.#", "#.#.#", "###.#", "#.#.#", "#.#.#", "#..#."],
    "Я": [".####", "#...#", "#...#", ".####", "..#.#", ".#..#", "#...#"],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
    ".": [".....", ".....", ".....", ".....", ".....", ".##..", ".##.."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), both included."""
        for y in range(max(y0, 0), min(y1, self.height - 1) + 1):
            row = self.pixels[y]
            for x in range(max(x0, 0), min(x1, self.width - 1) + 1):
                row[x] = colour

    def hline(self, x0, x1, y, colour):
        self.rect(x0, y, x1, y, colour)

    def vline(self, x, y0, y1, colour):
        self.rect(x, y0, x, y1, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        for y in range(cy - ry, cy + ry + 1):
            for x in range(cx - rx, cx + rx + 1):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, colour)

    def dither(self, x0, y0, x1, y1, colour):
        """Every other pixel in a checkerboard: a half tone between two colours."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if (x + y) % 2 == 0:
                    self.put(x, y, colour)

    def text(self, x, y, text, scale, colour, gap=1):
        for ch in text:
            for row, bits in enumerate(GLYPHS[ch]):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        self.rect(x + col * scale, y + row * scale,
                                  x + (col + 1) * scale - 1, y + (row + 1) * scale - 1, colour)
            x += (5 + gap) * scale

    def save_bmp(self, path):
        row_bytes = (self.width + 1) // 2
        row_bytes += (-row_bytes) % 4
        data = bytearray()
        for y in range(self.height - 1, -1, -1):  # bottom-up
            row = self.pixels[y]
            line = bytearray()
            for x in range(0, self.width, 2):
                high = row[x]
                low = row[x + 1] if x + 1 < self.width else 0
                line.append(high << 4 | low)
            line.extend(b"\0" * (row_bytes - len(line)))
            data += line
        palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
        offset = 14 + 40 + len(palette)
        header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 4, 0, len(data),
                           2835, 2835, 16, 0)
        with open(path, "wb") as out:
            out.write(header + info + palette + data)


def text_width(text, scale, gap=1):
    return len(text) * (5 + gap) * scale - gap * scale


def centred_text(canvas, y, text, scale, colour, shadow=None, depth=0):
    x = (VISIBLE_W - text_width(text, scale)) // 2
    if shadow is not None:
        canvas.text(x + depth, y + depth, text, scale, shadow)
    canvas.text(x, y, text, scale, colour)


def draw_background(c):
    c.rect(0, 0, WIDTH - 1, HEIGHT - 1, NAVY)
    # A soft band of teal under the title, and a darker floor for the objects to stand on.
    c.dither(0, 120, VISIBLE_W - 1, 135, TEAL)
    c.rect(0, 136, VISIBLE_W - 1, 137, TEAL)
    c.dither(0, 338, WIDTH - 1, HEIGHT - 1, BLACK)


def draw_title(c):
    centred_text(c, 22, "ТРИВЕК 2.2", 6, YELLOW, shadow=BLACK, depth=4)
    centred_text(c, 78, "ОБУЧАЮЩАЯ ПРОГРАММА", 2, WHITE)
    centred_text(c, 98, "ПО БУХГАЛТЕРСКОМУ УЧЕТУ", 2, AQUA)


def draw_ledger(c):
    x0, y0, x1, y1 = 28, 152, 262, 330
    c.rect(x0 + 6, y0 + 6, x1 + 6, y1 + 6, BLACK)  # shadow
    c.rect(x0, y0, x1, y1, WHITE)
    c.rect(x0, y0, x1, y0 + 24, SILVER)
    mid = (x0 + x1) // 2
    c.text(x0 + 22, y0 + 6, "ДЕБЕТ", 2, NAVY)
    c.text(mid + 16, y0 + 6, "КРЕДИТ", 2, NAVY)
    for y in range(y0 + 38, y1 - 4, 14):
        c.hline(x0 + 4, x1 - 4, y, AQUA)
    c.hline(x0, x1, y0 + 25, NAVY)
    c.vline(mid, y0, y1, RED)
    c.vline(mid + 2, y0, y1, RED)
    c.vline(x0 + 12, y0 + 26, y1, RED)
    debit = ["12500", "3400", "870", "15000", "2250", "600", "13200", "47820"]
    credit = ["8000", "12500", "1170", "4300", "15000", "6850", "", "47820"]
    # A bookkeeping program's ledger must add up: each total is the sum of its column.
    for column in (debit, credit):
        assert sum(int(v) for v in column[:-1] if v) == int(column[-1]), column
    y = y0 + 30
    for left, right in zip(debit, credit):
        c.text(mid - 10 - text_width(left, 1), y, left, 1, BLACK)
        c.text(x1 - 12 - text_width(right, 1), y, right, 1, BLACK)
        y += 14
    # The totals are underlined twice, as a balanced account is.
    for offset in (2, 4):
        c.hline(mid - 44, mid - 8, y - 14 + 7 + offset, BLACK)
        c.hline(x1 - 46, x1 - 10, y - 14 + 7 + offset, BLACK)


def draw_bead(c, cx, cy, dark):
    body, light, shade = (MAROON, RED, BLACK) if dark else (OLIVE, YELLOW, BLACK)
    c.ellipse(cx + 1, cy + 1, 6, 9, shade)
    c.ellipse(cx, cy, 6, 9, body)
    c.ellipse(cx - 1, cy - 2, 4, 6, light)
    c.ellipse(cx - 2, cy - 4, 1, 2, WHITE)


def draw_abacus(c):
    x0, y0, x1, y1 = 292, 150, 516, 332
    c.rect(x0 + 6, y0 + 6, x1 + 6, y1 + 6, BLACK)  # shadow
    c.rect(x0, y0, x1, y1, MAROON)
    c.rect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, OLIVE)
    c.rect(x0 + 10, y0 + 10, x1 - 10, y1 - 10, NAVY)
    c.hline(x0, x1, y0, RED)
    c.vline(x0, y0, y1, RED)
    # Beads pushed to the left count; the row reads 4782 from the top, the rest stand at 0.
    counts = [0, 4, 7, 8, 2, 0, 0, 0]
    rows = len(counts)
    step = (y1 - y0 - 20) // rows
    bead_w = 13
    for r, count in enumerate(counts):
        y = y0 + 10 + step // 2 + r * step
        c.hline(x0 + 10, x1 - 10, y, SILVER)
        c.hline(x0 + 10, x1 - 10, y + 1, GRAY)
        for b in range(10):
            if b < count:
                cx = x0 + 20 + b * bead_w
            else:
                cx = x1 - 20 - (9 - b) * bead_w
            draw_bead(c, cx, y, dark=b in (4, 5))


def main():
    canvas = Canvas(WIDTH, HEIGHT, NAVY)
    draw_background(canvas)
    draw_title(canvas)
    draw_ledger(canvas)
    draw_abacus(canvas)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "splash.bmp")
    canvas.save_bmp(path)


if __name__ == "__main__":
    main()
