#!/usr/bin/env python3
"""Writes the ICO files that the window's icon tests start from, each as DIR/NAME/tes.ico:

  multi-size          a valid icon: BMP and PNG images of 16 to 256 pixels, one of them with
                      plain text chunks; two of 32 pixels, of which the one of higher colour
                      depth is the one to show, and two of 48 pixels and the same depth, of
                      which the first is
  32-images           a valid icon of 32 images, 1 to 32 pixels square: as many as one may hold
  33-images           the same with one image more
  png-256             one PNG of 256 x 256 pixels: the largest image
  png-257             one PNG of 257 x 256 pixels, in an entry that says 256 x 256
  png-30000           one PNG whose header says 30000 x 30000 pixels (3.6 GB once decoded), in an
                      entry that says 256 x 256: a file of 3.5 MB
  65535-entries       65,535 directory entries that all point at one PNG of 256 x 256: 1 MB
  64-KiB-of-text      two PNGs with 32 KiB of text each: as much as the images may hold
  64-KiB-and-1-byte-of-text  the same with one byte more
  compressed-text     a PNG with 400 compressed text chunks of 7 MB each: a file of 2.7 MB
  compressed-itxt     a PNG with one short compressed international text chunk
  png-beyond-the-file an entry whose PNG would reach 4 GB past the end of the file
  4-MiB               a valid 16-pixel icon padded to 4 MiB, as large as a file may be
  4-MiB-and-1-byte    the same, one byte longer

Only the standard library is used, so the same files serve the Linux and the Windows tests.
  icon_files.py DIR
"""
import os
import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, idat, text=b""):
    """A PNG of 8-bit RGBA pixels with the given zlib stream as its image data, and the given
    chunks between its header and its data."""
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (PNG_SIGNATURE + chunk(b"IHDR", header) + text + chunk(b"IDAT", idat) +
            chunk(b"IEND", b""))


def filled_png(width, height, rgba, text=b""):
    row = b"\x00" + bytes(rgba) * width
    return png(width, height, zlib.compress(row * height), text)


def text(size):
    """A tEXt chunk of `size` bytes of data."""
    return chunk(b"tEXt", b"Comment\x00" + b"a" * (size - 8))


def zero_png(width, height):
    """A PNG of transparent pixels, its image data compressed about a thousandfold without ever
    being held whole: one deflate block of 1 MiB of zeros, flushed to a byte boundary, repeated."""
    size = height * (1 + 4 * width)
    block_size = 1 << 20
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    block = compressor.compress(bytes(block_size)) + compressor.flush(zlib.Z_FULL_FLUSH)
    last = zlib.compressobj(9, zlib.DEFLATED, -15)
    tail = last.compress(bytes(size % block_size)) + last.flush(zlib.Z_FINISH)
    # The Adler-32 of n zero bytes is (n mod 65521) << 16 | 1.
    adler = (size % 65521) << 16 | 1
    stream = b"\x78\xda" + block * (size // block_size) + tail + struct.pack(">I", adler)
    return png(width, height, stream)


def bmp(side, bgra):
    """An ICO image in BMP form: the header with the doubled height, 32-bit pixels bottom-up,
    and the all-clear 1-bit mask."""
    header = struct.pack("<IiiHHIIiiII", 40, side, 2 * side, 1, 32, 0, 0, 0, 0, 0, 0)
    mask_row = ((side + 31) // 32) * 4
    return header + bytes(bgra) * side * side + bytes(mask_row * side)


def ico(images, entries=None):
    """An ICO file of (side, bit count, data) images; `entries` directory entries, all for the
    first image, when given."""
    count = entries or len(images)
    offset = 6 + 16 * count
    directory = b""
    data = b""
    for side, bits, image in images:
        directory += struct.pack("<BBBBHHII", side % 256, side % 256, 0, 0, 1, bits, len(image),
                                 offset + len(data))
        data += image
    if entries:
        directory = directory[:16] * entries
    return struct.pack("<HHH", 0, 1, count) + directory + data


def files():
    blue = (0x20, 0x80, 0xE0, 0xFF)
    red = (0xE0, 0x30, 0x20, 0xFF)
    plain_itxt = chunk(b"iTXt", b"Title\x00\x00\x00en\x00\x00T")
    yield "multi-size", ico([
        (16, 32, bmp(16, (0xE0, 0x80, 0x20, 0xFF))),
        (24, 32, filled_png(24, 24, blue, text(100) + plain_itxt)),
        (32, 8, filled_png(32, 32, red)),
        (32, 32, bmp(32, (0x20, 0xC0, 0x40, 0xFF))),
        (48, 32, filled_png(48, 48, (0x80, 0x40, 0xC0, 0x80))),
        (48, 32, bmp(48, (0x40, 0x40, 0x40, 0xFF))),
        (256, 32, filled_png(256, 256, blue)),
    ])
    for count in (32, 33):
        yield f"{count}-images", ico([(side, 32, filled_png(side, side, blue))
                                      for side in range(1, count + 1)])
    yield "png-256", ico([(256, 32, filled_png(256, 256, blue))])
    yield "png-257", ico([(256, 32, filled_png(257, 256, blue))])
    yield "png-30000", ico([(256, 32, zero_png(30000, 30000))])
    yield "65535-entries", ico([(256, 32, filled_png(256, 256, blue))], entries=65535)
    yield "64-KiB-of-text", ico([(16, 32, filled_png(16, 16, blue, text(32768))),
                                 (32, 32, filled_png(32, 32, blue, text(32768)))])
    yield "64-KiB-and-1-byte-of-text", ico([(16, 32, filled_png(16, 16, blue, text(32768))),
                                            (32, 32, filled_png(32, 32, blue, text(32769)))])
    inflating = chunk(b"zTXt", b"Comment\x00\x00" + zlib.compress(b"a" * 7000000, 9))
    yield "compressed-text", ico([(16, 32, filled_png(16, 16, blue, inflating * 400))])
    compressed_itxt = chunk(b"iTXt", b"Title\x00\x01\x00en\x00\x00" + zlib.compress(b"T"))
    yield "compressed-itxt", ico([(16, 32, filled_png(16, 16, blue, compressed_itxt))])
    beyond = bytearray(ico([(16, 32, filled_png(16, 16, blue))]))
    struct.pack_into("<I", beyond, 6 + 8, 0xFFFFFFF0)
    yield "png-beyond-the-file", bytes(beyond)
    small = ico([(16, 32, bmp(16, (0xE0, 0x80, 0x20, 0xFF)))])
    yield "4-MiB", small + bytes(4 * 1024 * 1024 - len(small))
    yield "4-MiB-and-1-byte", small + bytes(4 * 1024 * 1024 + 1 - len(small))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: icon_files.py DIR")
    for name, content in files():
        folder = os.path.join(sys.argv[1], name)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "tes.ico"), "wb") as out:
            out.write(content)


if __name__ == "__main__":
    main()
