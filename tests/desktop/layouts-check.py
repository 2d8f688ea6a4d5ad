#!/usr/bin/env python3
"""The build's layouts.json against the hand-written table of windows and the list of programs.

Usage: layouts-check.py LAYOUTS_JSON WINDOWS_JSON PROGRAMS_TXT
Every listed program has a layout and a window in the table, and each window's caption, client
size, background and every control's kind, caption, place, start state, accessible name and
colours agree. Prints each difference and exits 1 when there is one.
"""
import json
import sys


def controls(window):
    return {c["name"]: c for c in window["controls"]}


def main(layouts_path, windows_path, programs_path):
    layouts = json.load(open(layouts_path))["windows"]
    table = json.load(open(windows_path))["windows"]
    listed = [line.split()[0] for line in open(programs_path) if line[:1].isalpha()]
    faults = []
    if sorted(layouts) != sorted(listed):
        faults.append(f"layouts.json has {sorted(layouts)}, programs.txt lists {sorted(listed)}")
    for program in listed:
        if program not in layouts or program not in table:
            faults.append(f"{program}: in layouts.json {program in layouts}, in the table {program in table}")
            continue
        built, expected = layouts[program], table[program]
        for key in ("form", "caption", "client", "background"):
            if built.get(key) != expected.get(key):
                faults.append(f"{program} {key}: built {built.get(key)!r}, table {expected.get(key)!r}")
        got, want = controls(built), controls(expected)
        if sorted(got) != sorted(want):
            faults.append(f"{program} controls: built {sorted(got)}, table {sorted(want)}")
        for name in sorted(set(got) & set(want)):
            for key in ("kind", "caption", "place", "enabled", "accessibleName", "colours"):
                if got[name].get(key) != want[name].get(key):
                    faults.append(f"{program} {name} {key}: built {got[name].get(key)!r}, "
                                  f"table {want[name].get(key)!r}")
    for fault in faults:
        print(f"FAIL: {fault}")
    if not faults:
        print(f"layouts.json agrees with the table for {len(listed)} programs")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
