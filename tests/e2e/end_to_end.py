#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real virlo binary on a display (xdotool) and checks what it did on the disk and in
the picture: open a directory, travel to it, select a drawer, Ctrl-drag it onto another box, Home.

Usage: end_to_end.py PATH_TO_VIRLO   (DISPLAY must name a running X server, e.g. under xvfb-run)
"""
import os
import sys
import time

import screen
from session import Program, click, read_text, wait_for, xdotool

# Instant travel, no questions, no sound, a known window size.
PROFILE = ("[OPTIONS]\nCOPY=0\nMOVE=0\n[SIZES]\nANIMATION=0\n[SOUND]\nSOUNDON=0\nMUSIC=0\n"
           "[LOCATION]\nLEFT=0\nTOP=0\nRIGHT=800\nBOTTOM=600\n")


def make_tree(tree):
    os.makedirs(os.path.join(tree, "sub", "deep"))
    for path, text in [("top.txt", "top"), ("sub/a.txt", "a"), ("sub/b.txt", "b"), ("sub/deep/d.txt", "d")]:
        with open(os.path.join(tree, path), "w") as f:
            f.write(text)


def drawer_faces(window, shot):
    """The drawers' fronts down a column through them, top first: the tall gaps between the
    black outline rows below the horizon."""
    left, right, _, horizon = window.canvas(shot)
    x = (left + right) // 2 - 120
    runs, y = [], horizon + 2
    while y < window.area[3]:
        if screen.black(*shot.pixel(x, y)):
            start = y
            while screen.black(*shot.pixel(x, y)):
                y += 1
            runs.append((start, y))
        y += 1
    return x, [(a[1], b[0]) for a, b in zip(runs, runs[1:]) if b[0] - a[1] > 15]


def main(virlo):
    with Program("copy", virlo, make_tree, PROFILE) as program:
        tree, window, wid = program.tree, program.window, program.window.wid

        # The subdirectory stands as a red box behind the root.
        reds = wait_for("the subdirectory's box", lambda: window.find(screen.take(), screen.red))
        box = screen.centre(reds)

        # A click opens it: its own subdirectory appears as the next row (purple), and the opened
        # box turns to the selection colour.
        click(*box)
        shot = wait_for("the next row", lambda: (lambda s: s if window.find(s, screen.purple) else None)(screen.take()))
        assert not window.find(shot, screen.red), "the opened box should no longer be red"

        # A double-click travels to it (instantly) and its files come out as drawers with names.
        before = len(window.find(shot, screen.cyan))
        click(*box, repeat=2)
        shot = wait_for("the drawers", lambda: (lambda s: s if len(window.find(s, screen.cyan)) > before * 3 else None)(screen.take()))
        x, faces = drawer_faces(window, shot)
        assert len(faces) == 3, "expected the parent link and two drawers, found %s" % faces

        # The drawer below the parent link is a.txt: a click pulls it out with its orange strip.
        assert not window.find(shot, screen.orange)
        click(x, sum(faces[1]) // 2)
        wait_for("the orange strip", lambda: window.find(screen.take(), screen.orange))

        # Home brings the root box (blue: it is no longer the current directory) into sight.
        xdotool("windowfocus", "--sync", wid)
        xdotool("key", "--window", wid, "Home")
        blues = wait_for("the root box", lambda: window.find(screen.take(), screen.blue))
        root_before = len(blues)
        root = screen.centre(blues)

        # Ctrl held, press on the floor and release over the root box: the file is copied there.
        left, right, top, horizon = window.canvas(screen.take())
        xdotool("mousemove", left + 40, window.area[3] - 60)
        xdotool("keydown", "ctrl")
        xdotool("mousedown", 1)
        xdotool("mousemove", left + 120, window.area[3] - 90)
        xdotool("mousemove", *root)
        time.sleep(0.3)
        xdotool("mouseup", 1)
        xdotool("keyup", "ctrl")
        wait_for("the copied file", lambda: read_text(os.path.join(tree, "a.txt")) == "a")
        assert read_text(os.path.join(tree, "sub", "a.txt")) == "a", "a copy keeps its source"

        # Home again: the root box now counts one more file and stands taller.
        xdotool("key", "--window", wid, "Home")
        wait_for("the taller root box", lambda: len(window.find(screen.take(), screen.blue)) > root_before)
    print("end-to-end: 1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
