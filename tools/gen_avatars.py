#!/usr/bin/env python3
"""Draws the built-in avatar pictures: a player's head and shoulders in a club
shirt on a round badge, twelve colour sets, 256 x 256 PNG.

Run from the repository root: python3 tools/gen_avatars.py
The names are the pictures' file names on the avatar host (without ".jpg").
"""
import math
import os
import struct
import zlib

SIZE = 256
OUT = "resources/Images/Avatars"
# (badge, shirt, stripe, skin, hair)
SETS = [
    ((32, 96, 200), (230, 40, 50), (255, 255, 255), (241, 194, 150), (60, 40, 30)),
    ((20, 140, 90), (250, 210, 40), (20, 60, 140), (198, 134, 66), (20, 20, 20)),
    ((120, 40, 160), (255, 255, 255), (120, 40, 160), (255, 219, 172), (200, 150, 60)),
    ((230, 120, 30), (30, 30, 40), (230, 120, 30), (141, 85, 36), (10, 10, 10)),
    ((40, 170, 200), (30, 80, 200), (250, 250, 250), (224, 172, 105), (110, 60, 20)),
    ((200, 40, 90), (40, 160, 70), (255, 255, 255), (255, 205, 148), (170, 60, 20)),
    ((70, 70, 90), (240, 240, 240), (200, 30, 30), (92, 56, 30), (15, 15, 15)),
    ((250, 190, 40), (120, 20, 40), (250, 190, 40), (234, 192, 134), (90, 60, 40)),
    ((30, 120, 120), (250, 120, 170), (40, 40, 40), (255, 224, 189), (230, 200, 120)),
    ((90, 150, 40), (20, 20, 90), (255, 200, 0), (161, 102, 47), (40, 25, 15)),
    ((170, 30, 30), (255, 255, 255), (20, 90, 200), (241, 194, 150), (130, 80, 40)),
    ((40, 60, 140), (140, 200, 240), (255, 255, 255), (198, 134, 66), (5, 5, 5)),
]


def blend(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def coverage(d):
    # Signed distance (negative inside) to a pixel's share of the shape, for smooth edges.
    return max(0.0, min(1.0, 0.5 - d))


def draw(badge, shirt, stripe, skin, hair):
    c = SIZE / 2
    rows = []
    for y in range(SIZE):
        row = bytearray([0])
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            # Transparent outside the badge.
            r_badge = math.hypot(px - c, py - c) - 124
            colour = blend((255, 255, 255), badge, 0.35 + 0.65 * (py / SIZE))
            # Shoulders: the top half of an ellipse, with a vertical stripe.
            ex, ey = (px - c) / 96, (py - 250) / 80
            shoulders = (math.hypot(ex, ey) - 1) * 80
            if shoulders < 1:
                fill = stripe if abs(px - c) < 16 else shirt
                colour = blend(colour, fill, coverage(shoulders))
            # Neck and head.
            neck = max(abs(px - c) - 18, abs(py - 168) - 22)
            if neck < 1:
                colour = blend(colour, blend(skin, (0, 0, 0), 0.12), coverage(neck))
            head = math.hypot((px - c) / 46, (py - 112) / 54) * 50 - 50
            if head < 1:
                colour = blend(colour, skin, coverage(head))
            # Hair: the head's top cap.
            cap = max(math.hypot((px - c) / 49, (py - 104) / 52) * 50 - 50, py - 92 + 0.25 * abs(px - c) * 0)
            if cap < 1 and py < 98:
                colour = blend(colour, hair, coverage(cap))
            # Eyes.
            for ex0 in (c - 17, c + 17):
                eye = math.hypot(px - ex0, py - 116) - 5
                if eye < 1:
                    colour = blend(colour, (30, 30, 35), coverage(eye))
            # A ring round the badge.
            ring = abs(r_badge + 4) - 4
            if ring < 1:
                colour = blend(colour, stripe, coverage(ring))
            alpha = int(round(255 * coverage(r_badge)))
            row += bytes(colour) + bytes([alpha])
        rows.append(bytes(row))
    return b"".join(rows)


def png(path, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, colours in enumerate(SETS):
        png(os.path.join(OUT, "avatar_%02d.png" % (i + 1)), draw(*colours))


if __name__ == "__main__":
    main()
