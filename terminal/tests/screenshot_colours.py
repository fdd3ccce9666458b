#!/usr/bin/env python3
"""Counts pixels of one colour in regions of an 8-bit RGB(A) PNG.

usage: screenshot_colours.py FILE SPEC ...
  X0,Y0,X1,Y1:R,G,B  the number of pixels of that colour in the region
  X0,Y0,X1,Y1:edge   the number of columns of the region that are one
                     colour, not white, over nine tenths of its height (the
                     frame of a pane, a splitter's handle)
The region's corners are fractions of the width and height (0,0,1,1 is the
whole picture). Prints one number per SPEC, in order. Only the standard
library: the check runs where no imaging module is.
"""
import struct
import sys
import zlib
from collections import Counter


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f"{path}: want 8-bit RGB or RGBA, not interlaced")
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, step, rows


def main():
    width, height, step, rows = read_png(sys.argv[1])
    for spec in sys.argv[2:]:
        region, colour = spec.split(":")
        fx0, fy0, fx1, fy1 = (float(v) for v in region.split(","))
        x0, x1 = int(fx0 * width), int(fx1 * width)
        y0, y1 = int(fy0 * height), int(fy1 * height)
        if colour == "edge":
            n = 0
            for x in range(x0, x1):
                column = Counter(rows[y][x * step:x * step + 3] for y in range(y0, y1))
                pixel, most = column.most_common(1)[0]
                if pixel != b"\xff\xff\xff" and most * 10 >= (y1 - y0) * 9:
                    n += 1
            print(n)
            continue
        want = bytes(int(v) for v in colour.split(","))
        n = 0
        for y in range(y0, y1):
            row = rows[y]
            n += sum(1 for x in range(x0, x1) if row[x * step:x * step + 3] == want)
        print(n)


if __name__ == "__main__":
    main()
