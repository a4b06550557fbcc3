#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real virlo binary with every setting at its default (a five-second flight, sound on):
a double-click on a box flies the camera there and shows the drawers on arrival; the program
then rests; Escape tapped during a flight stops it where it is.

Usage: travel.py PATH_TO_VIRLO   (DISPLAY must name a running X server, e.g. under xvfb-run)
"""
import os
import sys
import time

import screen
from session import Program, click, cpu_seconds, wait_for, xdotool

SLOW_FLIGHT = 5.0  # seconds, the default ANIMATION=2
REST = 0.05  # at most this part of one core while nothing happens


def make_tree(tree):
    os.makedirs(os.path.join(tree, "sub", "deep"))
    for path in ["top.txt", "sub/a.txt", "sub/b.txt", "sub/deep/d.txt"]:
        with open(os.path.join(tree, path), "w") as f:
            f.write(path)


def drawers_shown(window, shot):
    """Whether a stack of drawers stands in the middle of the view, as on arrival in front of a
    box: three or more faces of one height, one above the other, between black outlines, below
    the horizon (above it the letters of a name against the sky could look alike)."""
    left, top, right, bottom = window.view_area(shot)
    y = top
    # The horizon: the first row that the floor fills almost from side to side.
    while y < bottom and sum(not screen.black(*shot.pixel(x, y)) for x in range(left, right)) < 0.9 * (right - left):
        y += 1
    x, outlines = (left + right) // 2, []
    while y < bottom:
        if screen.black(*shot.pixel(x, y)):
            start = y
            while y < bottom and screen.black(*shot.pixel(x, y)):
                y += 1
            outlines.append((start, y))
        y += 1
    # Two drawers touching show two outlines a pixel apart: one edge between their faces.
    faces = [gap for gap in (below[0] - above[1] for above, below in zip(outlines, outlines[1:])) if gap > 2]
    stacked = 1
    for upper, lower in zip(faces, faces[1:]):
        alike = upper > 8 and abs(upper - lower) <= 0.2 * upper
        stacked = stacked + 1 if alike else 1
        if stacked >= 3:
            return True
    return False


def watch_flight(window, seconds):
    """Screenshots until the drawers show or `seconds` pass: (seconds since the start, picture,
    drawers shown) for each."""
    start, seen = time.time(), []
    while time.time() - start < seconds:
        shot = screen.take()
        shown = drawers_shown(window, shot)
        seen.append((time.time() - start, window.picture(shot), shown))
        if shown:
            break
    return seen


def assert_resting(process, what):
    before = cpu_seconds(process.pid)
    time.sleep(3)
    share = (cpu_seconds(process.pid) - before) / 3
    assert share < REST, "%s the program still uses %.0f %% of a core" % (what, share * 100)
    return share


def double_click(x, y):
    xdotool("mousemove", x, y)
    time.sleep(0.2)
    xdotool("click", "--repeat", 2, "--delay", 80, 1)


def main(virlo):
    with Program("travel", virlo, make_tree) as program:
        window = program.window
        box = screen.centre(wait_for("the subdirectory's box", lambda: window.find(screen.take(), screen.red)))
        click(*box)  # opens it: its subdirectory comes up as the next row
        shot = wait_for("the next row", lambda: (lambda s: s if window.find(s, screen.purple) else None)(screen.take()))
        window.view_area(shot)  # measured from afar
        assert not drawers_shown(window, shot)
        start = window.picture(shot)

        # Escape tapped once during a flight stops the camera part-way, for good.
        double_click(*box)
        time.sleep(1.5)
        xdotool("key", "Escape")
        time.sleep(0.5)
        stopped = window.picture(screen.take())
        assert stopped != start, "the camera did not move before Escape"
        time.sleep(SLOW_FLIGHT)
        shot = screen.take()
        assert window.picture(shot) == stopped, "the flight went on after Escape"
        assert not drawers_shown(window, shot), "the drawers came although the flight stopped"
        assert_resting(program.process, "after Escape")

        # Back (Movement menu, from the keyboard) returns to the start; the flight again, to the
        # end: the picture changes from moment to moment and the drawers come on arrival, after
        # about five seconds and within six.
        xdotool("key", "alt+m")
        time.sleep(0.3)
        xdotool("key", "b")
        wait_for("the start position", lambda: window.picture(screen.take()) == start)
        double_click(*box)
        seen = watch_flight(window, SLOW_FLIGHT + 3)
        arrival, _, shown = seen[-1]
        assert shown, "no drawers %.1f s after the double-click" % arrival
        assert SLOW_FLIGHT - 1 <= arrival <= SLOW_FLIGHT + 1, "the drawers came after %.1f s" % arrival
        in_flight = {tuple(p[::97]) for t, p, _ in seen[:-1] if 0.5 < t < SLOW_FLIGHT - 0.5}
        assert len(in_flight - {tuple(start[::97])}) >= 3, "the camera hardly moved during the flight"
        time.sleep(0.5)
        arrived = window.picture(screen.take())
        assert arrived not in (start, stopped)
        share = assert_resting(program.process, "after the flight")
        assert window.picture(screen.take()) == arrived, "the picture still changes after the arrival"
        print("flight: drawers after %.1f s; at rest %.1f %% of a core" % (arrival, share * 100))
    print("end-to-end travel: 1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
