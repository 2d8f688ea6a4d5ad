"""Measures a screenshot (any format ImageMagick reads) for the Wayland checks.
Usage: picture.py FILE rect HEX     -> X Y W H of the area in colour HEX (rows and columns mostly of it)
       picture.py FILE common       -> the most common colour, as hex
       picture.py FILE colours X Y W H -> how many colours the area holds"""
import collections
import subprocess
import sys


def load(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    fields, i = [], 0
    while len(fields) < 4:
        while data[i:i + 1].isspace():
            i += 1
        j = i
        while not data[j:j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    width, height = int(fields[1]), int(fields[2])
    body = data[i + 1:]
    rows = [[body[(y * width + x) * 3:(y * width + x) * 3 + 3] for x in range(width)] for y in range(height)]
    return width, height, rows


def box(xs, ys):
    return f"{xs[0]} {ys[0]} {xs[-1] - xs[0] + 1} {ys[-1] - ys[0] + 1}" if xs and ys else "none"


def main():
    path, what = sys.argv[1], sys.argv[2]
    width, height, rows = load(path)
    if what == "common":
        counts = collections.Counter(p for row in rows for p in row)
        print(counts.most_common(1)[0][0].hex())
    elif what == "rect":
        # Rows and columns where at least a third is the colour: the area, without stray pixels of it.
        colour = bytes.fromhex(sys.argv[3])
        ys = [y for y in range(height) if sum(p == colour for p in rows[y]) * 3 >= 60]
        xs = [x for x in range(width) if ys and sum(rows[y][x] == colour for y in ys) * 3 >= len(ys)]
        print(box(xs, ys))
    elif what == "colours":
        x, y, w, h = map(int, sys.argv[3:7])
        print(len({rows[j][i] for j in range(y, y + h) for i in range(x, x + w)}))
    else:
        sys.exit(f"unknown measure {what}")


main()
