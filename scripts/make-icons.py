#!/usr/bin/env python3
"""Draws the program's icons: a green and white fractal mountain under a pale
blue sky. Writes resources/icons.cpp (ARGB arrays for icons 107 and 108, the
large one at every size of the desktop's set) and PNG copies in
resources/icons/ for the desktop install.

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


def c_array(name, size, pixels):
    lines = ["static const uint32_t %s[%d * %d] = {" % (name, size, size)]
    for y in range(size):
        row = pixels[y * size:(y + 1) * size]
        for x in range(0, size, 8):
            lines.append("    " + ", ".join("0x%08X" % p for p in row[x:x + 8]) + ",")
    lines.append("};")
    return "\n".join(lines)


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


def main():
    icons = [("largeIconPixels", "IDI_LARGE", 48), ("smallIconPixels", "IDI_SMALL", 16)]
    # Icon 107 at every other size of the desktop's set too, after the
    # 48-pixel picture that LoadIcon finds first: for the About box's icon
    # control, and for the window's icon property, from which task switchers
    # take the size they show.
    program_only = [("largeIconPixels%d" % size, "IDI_LARGE", size)
                    for size in HICOLOR_SIZES if size not in (16, 48)]
    parts = [
        "// Generated by scripts/make-icons.py: a fractal mountain on a pale blue sky.",
        "// Edit the script and run it again rather than editing this file.",
        '#include "resources/resource_ids.h"',
        '#include "resources/table.h"',
        "",
    ]
    for name, _, size in icons:
        pixels = picture(size)
        parts.append(c_array(name, size, pixels))
        parts.append("")
        write_png(os.path.join(ROOT, "resources", "icons", "kurenopi-%d.png" % size), size, pixels)
    for name, _, size in program_only:
        parts.append(c_array(name, size, picture(size)))
        parts.append("")
    parts.append("const IconResource iconResources[] = {")
    for name, ident, size in icons + program_only:
        parts.append("    {%s, %d, %d, %s}," % (ident, size, size, name))
    parts.append("};")
    parts.append("const int iconResourceCount = sizeof iconResources / sizeof iconResources[0];")
    with open(os.path.join(ROOT, "resources", "icons.cpp"), "w") as f:
        f.write("\n".join(parts) + "\n")


def write_hicolor():
    """The desktop install's hicolor set, resources/icons/hicolor/: every size
    drawn at its own resolution (ridge detail down to its pixels)."""
    folder = os.path.join(ROOT, "resources", "icons", "hicolor")
    os.makedirs(folder, exist_ok=True)
    for size in HICOLOR_SIZES:
        write_png(os.path.join(folder, "kurenopi-%d.png" % size), size, picture(size))


if __name__ == "__main__":
    main()
    write_hicolor()
