#!/usr/bin/env python3
"""Draws the program's icons: a green and white fractal mountain under a pale
blue sky. Writes the desktop's hicolor set, resources/icons/hicolor/
kurenopi-{16,24,32,48,64,128,256}.png; the build decodes the same files into
the program's icons 107 and 108 (resources/icon_writer/), so they are the
one set of pictures.

The ridges come from 1-D midpoint displacement with a fixed seed, so the
output is the same on every run:  python3 scripts/make-icons.py
"""
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SUPERSAMPLE = 4

SKY_TOP = (150, 200, 240)
SKY_HORIZON = (225, 242, 252)
FAR_RIDGE = (120, 170, 150)
NEAR_RIDGE = (40, 140, 60)
NEAR_SHADE = (25, 100, 45)
SNOW = (250, 252, 255)
SNOW_SHADE = (205, 218, 235)
BORDER = (70, 110, 150)


def ridge(samples, seed, base, spread, smoothness):
    """Midpoint displacement along a line: heights 0..1 at samples+1 points."""
    rng = random.Random(seed)
    n = 1
    while n < samples:
        n *= 2
    h = [0.0] * (n + 1)
    h[0], h[n] = base[0], base[2]
    h[n // 2] = base[1]
    step, s = n // 2, spread
    while step > 1:
        half = step // 2
        for i in range(half, n, step):
            h[i] = (h[i - half] + h[i + half]) / 2 + rng.uniform(-s, s)
        step, s = half, s / smoothness
    return [h[round(i * n / samples)] for i in range(samples + 1)]


def mix(a, b, t):
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


def render(size):
    n = size * SUPERSAMPLE
    far = ridge(n, 11, (0.45, 0.62, 0.50), 0.10, 1.9)
    near = ridge(n, 7, (0.18, 0.78, 0.28), 0.22, 1.55)
    snow_line = 0.54
    reach = max(2, n // 12)
    fine = []
    for y in range(n):
        row = []
        height = 1.0 - (y + 0.5) / n  # 1 at the top edge, 0 at the bottom
        for x in range(n):
            if height <= near[x]:
                slope = near[min(x + reach, n)] - near[max(x - reach, 0)]
                lit = slope < 0  # slopes falling to the right face the light
                depth = near[x] - height
                if near[x] > snow_line and depth < (near[x] - snow_line) * 0.9 + 0.03:
                    colour = SNOW if lit else SNOW_SHADE
                else:
                    colour = NEAR_RIDGE if lit else NEAR_SHADE
                    colour = mix(colour, NEAR_SHADE, min(1.0, depth * 1.2))
            elif height <= far[x]:
                colour = FAR_RIDGE
            else:
                colour = mix(SKY_HORIZON, SKY_TOP, height)
            row.append(colour)
        fine.append(row)
    pixels = []
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0]
            for dy in range(SUPERSAMPLE):
                for dx in range(SUPERSAMPLE):
                    c = fine[y * SUPERSAMPLE + dy][x * SUPERSAMPLE + dx]
                    for k in range(3):
                        acc[k] += c[k]
            c = [round(v / SUPERSAMPLE ** 2) for v in acc]
            if x in (0, size - 1) or y in (0, size - 1):
                c = list(BORDER)
            pixels.append(0xFF000000 | (c[0] << 16) | (c[1] << 8) | c[2])
    return pixels


def write_png(path, size, pixels):
    raw = b""
    for y in range(size):
        raw += b"\0"
        for p in pixels[y * size:(y + 1) * size]:
            raw += bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255, (p >> 24) & 255))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


HICOLOR_SIZES = (16, 24, 32, 48, 64, 128, 256)


def picture(size):
    """The icon at `size`: the border grows with the size so that it still
    reads as a frame at 128 and 256."""
    pixels = render(size)
    border = max(1, size // 64)
    colour = 0xFF000000 | (BORDER[0] << 16) | (BORDER[1] << 8) | BORDER[2]
    for y in range(size):
        for x in range(size):
            if min(x, y, size - 1 - x, size - 1 - y) < border:
                pixels[y * size + x] = colour
    return pixels


def write_hicolor():
    """The desktop install's hicolor set, resources/icons/hicolor/: every size
    drawn at its own resolution (ridge detail down to its pixels)."""
    folder = os.path.join(ROOT, "resources", "icons", "hicolor")
    os.makedirs(folder, exist_ok=True)
    for size in HICOLOR_SIZES:
        write_png(os.path.join(folder, "kurenopi-%d.png" % size), size, picture(size))


if __name__ == "__main__":
    write_hicolor()
