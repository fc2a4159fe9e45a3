#!/usr/bin/env python3
"""Draws the Veltrane icon, a red seal with a white four-cell grid (one cell for each
character of an idiom), and writes it as tes.ico with 16, 32 and 48 pixel frames for the
window, as icons/<size>.png from 16 to 256 pixels for the desktop menu and software centres,
and as icons/veltrane.svg, the same design at the 256 pixel layout, for scalable use.

    make_icon.py           rewrite the files beside this script
    make_icon.py --check   regenerate in memory and fail if a file differs

Standard library only; the output is the same bytes on every run.
"""
import argparse
import struct
import sys
import zlib
from pathlib import Path

SUBSAMPLES = 8  # per axis, for smooth edges
RED = (190, 30, 45)
WHITE = (255, 255, 255)
HERE = Path(__file__).resolve().parent
# Per size, in pixels: the seal's box and corner radius, then the grid's box and stroke.
# Each grid's four cells come out equal and its edges fall on pixel boundaries, so it stays
# sharp; at 16 and 48 pixels that centres the design half a pixel up and to the left.
# From 32 pixels up the layout scales exactly.
LAYOUT = {16: (0, 15, 3, 3, 12, 1), 32: (1, 31, 6, 5, 27, 2), 48: (0, 47, 9, 8, 39, 3),
          64: (2, 62, 12, 10, 54, 4), 128: (4, 124, 24, 20, 108, 8),
          256: (8, 248, 48, 40, 216, 16)}
WINDOW_SIZES = (16, 32, 48)


def in_rounded_rect(x, y, left, top, right, bottom, radius):
    if not (left <= x < right and top <= y < bottom):
        return False
    dx = max(left + radius - x, 0, x - (right - radius))
    dy = max(top + radius - y, 0, y - (bottom - radius))
    return dx * dx + dy * dy <= radius * radius


def shapes(size):
    """The red seal as a rounded rectangle, and the white bars of its four-cell grid."""
    seal_low, seal_high, radius, low, high, stroke = LAYOUT[size]
    seal = (seal_low, seal_low, seal_high, seal_high, radius)
    mid = (low + high - stroke) // 2
    bars = [
        (low, low, high, low + stroke), (low, high - stroke, high, high),
        (low, low, low + stroke, high), (high - stroke, low, high, high),
        (low, mid, high, mid + stroke), (mid, low, mid + stroke, high),
    ]
    return seal, bars


def box_inside_rect(px, py, left, top, right, bottom):
    return left <= px and px + 1 <= right and top <= py and py + 1 <= bottom


def box_misses_rect(px, py, left, top, right, bottom):
    return px + 1 <= left or px >= right or py + 1 <= top or py >= bottom


def uniform_pixel(px, py, seal, bars):
    """The pixel whose every subsample would fall in one region, or None if it straddles an
    edge. The seal is convex, so it holds the pixel when it holds the pixel's four corners.
    Deciding these pixels without subsampling gives the same bytes, only faster."""
    left, top, right, bottom, radius = seal
    if box_misses_rect(px, py, left, top, right, bottom):
        return (0, 0, 0, 0)
    if any(box_inside_rect(px, py, *bar) for bar in bars):
        return WHITE + (255,)
    corners = [(px, py), (px + 1, py), (px, py + 1), (px + 1, py + 1)]
    in_seal = all(box_inside_rect(px, py, left, top, right, bottom) and
                  max(left + radius - x, 0, x - (right - radius)) ** 2 +
                  max(top + radius - y, 0, y - (bottom - radius)) ** 2 <= radius * radius
                  for x, y in corners)
    if in_seal and all(box_misses_rect(px, py, *bar) for bar in bars):
        return RED + (255,)
    return None


def render(size):
    """Rows of (r, g, b, a) pixels, top row first."""
    seal, bars = shapes(size)
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            uniform = uniform_pixel(px, py, seal, bars)
            if uniform is not None:
                row.append(uniform)
                continue
            red = white = 0
            for sy in range(SUBSAMPLES):
                y = py + (sy + 0.5) / SUBSAMPLES
                for sx in range(SUBSAMPLES):
                    x = px + (sx + 0.5) / SUBSAMPLES
                    if not in_rounded_rect(x, y, *seal):
                        continue
                    if any(l <= x < r and t <= y < b for l, t, r, b in bars):
                        white += 1
                    else:
                        red += 1
            covered = red + white
            if covered == 0:
                row.append((0, 0, 0, 0))
                continue
            colour = tuple((cr * red + cw * white + covered // 2) // covered
                           for cr, cw in zip(RED, WHITE))
            row.append(colour + ((255 * covered + SUBSAMPLES ** 2 // 2) // SUBSAMPLES ** 2,))
        rows.append(row)
    return rows


def png(rows):
    """A PNG file, 8-bit RGBA, its pixel data in stored (uncompressed) deflate blocks."""
    size = len(rows)
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    blocks = [raw[i:i + 65535] for i in range(0, len(raw), 65535)]
    deflate = b"".join(
        struct.pack("<BHH", int(i == len(blocks) - 1), len(block), len(block) ^ 0xFFFF) + block
        for i, block in enumerate(blocks))
    data = b"\x78\x01" + deflate + struct.pack(">I", zlib.adler32(raw))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) +
            chunk(b"IEND", b""))


def dib(rows):
    """An ICO frame: 32-bit BGRA bitmap, bottom row first, then the 1-bit transparency mask."""
    size = len(rows)
    mask_stride = (size + 31) // 32 * 4
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask = b""
    for row in reversed(rows):
        bits = 0
        for r, g, b, a in row:
            bits = bits << 1 | (a == 0)
        mask += (bits << (mask_stride * 8 - size)).to_bytes(mask_stride, "big")
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0,
                         len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask


def ico(frames):
    directory = struct.pack("<HHH", 0, 1, len(frames))
    offset = len(directory) + 16 * len(frames)
    entries = data = b""
    for size, frame in frames:
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(frame), offset)
        data += frame
        offset += len(frame)
    return directory + entries + data


def svg():
    """The 256 pixel layout as vector shapes, in the same colours."""
    seal, bars = shapes(256)
    left, top, right, bottom, radius = seal
    red = "#%02x%02x%02x" % RED
    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
             'viewBox="0 0 256 256">',
             f'  <rect x="{left}" y="{top}" width="{right - left}" height="{bottom - top}" '
             f'rx="{radius}" fill="{red}"/>']
    lines += [f'  <rect x="{l}" y="{t}" width="{r - l}" height="{b - t}" fill="#ffffff"/>'
              for l, t, r, b in bars]
    lines.append("</svg>")
    return ("\n".join(lines) + "\n").encode()


def outputs():
    images = {size: render(size) for size in LAYOUT}
    files = {"tes.ico": ico([(size, dib(images[size])) for size in WINDOW_SIZES])}
    files.update({f"icons/{size}.png": png(images[size]) for size in LAYOUT})
    files["icons/veltrane.svg"] = svg()
    return files


def main():
    parser = argparse.ArgumentParser(description="Writes the Veltrane icon files.")
    parser.add_argument("--check", action="store_true",
                        help="compare with the files on disk instead of writing them")
    check = parser.parse_args().check
    stale = []
    for name, content in outputs().items():
        path = HERE / name
        if check:
            if not path.is_file() or path.read_bytes() != content:
                stale.append(name)
        else:
            path.parent.mkdir(exist_ok=True)
            path.write_bytes(content)
            print(f"wrote {path} ({len(content)} bytes)")
    if stale:
        print("out of date: " + ", ".join(stale) + " (run make_icon.py)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
