"""Writes the browser page's home-screen icons, web/icon-192.png and web/icon-512.png: a red car
on a grey road running up into the sky. Run again after changing the drawing, and commit both.
"""
import os
import struct
import sys
import zlib

SKY = (140, 191, 242)
GRASS = (96, 176, 72)
ROAD = (90, 90, 98)
STRIPE = (255, 204, 51)
CAR = (222, 48, 40)
GLASS = (40, 44, 60)
TYRE = (24, 24, 24)


def colour_at(u, v):
    """The colour at a point of the unit square, u right and v down."""
    if v < 0.38:
        return SKY
    half = 0.08 + (v - 0.38) * 0.62  # the road widens towards the viewer
    off = abs(u - 0.5)
    if off > half:
        return GRASS
    if 0.36 < u < 0.64 and 0.60 < v < 0.84:
        if (u < 0.39 or u > 0.61) and (0.63 < v < 0.70 or 0.75 < v < 0.82):
            return TYRE
        if 0.41 < u < 0.59 and 0.64 < v < 0.70:
            return GLASS
        if 0.39 <= u <= 0.61:
            return CAR
    if off < 0.018 + (v - 0.38) * 0.03 and int((v - 0.38) * 14) % 2 == 0:
        return STRIPE
    return ROAD


def png(size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(colour_at((x + 0.5) / size, (y + 0.5) / size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "web")
    for size in (192, 512):
        with open(os.path.join(out, f"icon-{size}.png"), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
