#!/usr/bin/env python3
"""Where to click to fill a program's window, from the build's layouts.json and programs.txt.

Usage: fill-points.py LAYOUTS_JSON PROGRAM
Prints the window's caption on the first line and, on the second, the centre of each button that
fills it (logical pixels of the client area, as x,y, in the order programs.txt gives them).
"""
import json
import pathlib
import sys


def main(layouts_path, program):
    listed = pathlib.Path(__file__).resolve().parent.parent / "programs.txt"
    buttons = None
    for line in listed.read_text().splitlines():
        words = line.split()
        if words and line[0].isalpha() and words[0] == program:
            buttons = words[1:]
    if buttons is None:
        sys.exit(f"{program} is not in programs.txt")
    window = json.loads(pathlib.Path(layouts_path).read_text())["windows"].get(program)
    if window is None:
        sys.exit(f"{program} has no layout in {layouts_path}")
    places = {c["name"]: c["place"] for c in window["controls"]}
    points = []
    for button in buttons:
        if button not in places:
            sys.exit(f"{program} has no control {button}")
        left, top, width, height = places[button]
        points.append(f"{left + width // 2},{top + height // 2}")
    print(window["caption"])
    print(" ".join(points))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
