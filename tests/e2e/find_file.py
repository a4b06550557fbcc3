#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real virlo binary with every setting at its default: File, Find File from the keyboard, a
pattern typed and searched with Enter, a double-click on the match: the tree opens down to the
match's directory three levels deep and the camera flies to the drawers, which stand in the middle
of the view on arrival. A file of the root goes the same way; "Done" changes nothing.

Usage: find_file.py PATH_TO_VIRLO   (DISPLAY must name a running X server, e.g. under xvfb-run)
"""
import os
import sys
import time

import screen
from session import Program, Window, find_window, wait_for, xdotool
from travel import double_click

TITLE = "Search For File"


def make_tree(tree):
    for path in ["top.txt", "notes.md", "readme.md", "a/b/c/target.txt", "a/b/c/other.txt", "a/b/c/more.txt", "a/x.txt", "z/y.txt"]:
        full = os.path.join(tree, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(path)


def drawer_grey(r, g, b):
    return 110 < r < 210 and abs(r - g) < 12 and abs(g - b) < 12


def drawers_ahead(window, shot):
    """Whether a stack of drawers stands in the middle of the view, as in front of the camera after
    Find File (the eye at the level of the match's drawer, so the stack may rise above the
    horizon): three or more mostly grey faces of one height down the middle column, each within a
    few pixels of the next (their black outlines, and the sliver between two drawers)."""
    left, top, right, bottom = window.view_area(shot)
    x, y, faces = (left + right) // 2, top, []
    while y < bottom:
        if screen.black(*shot.pixel(x, y)):
            y += 1
            continue
        start = y
        while y < bottom and not screen.black(*shot.pixel(x, y)):
            y += 1
        grey = sum(drawer_grey(*shot.pixel(x, row)) for row in range(start, y))
        if y - start > 8 and grey > 0.5 * (y - start):
            faces.append((start, y))
    stacked = 1
    for (upper_start, upper_end), (lower_start, lower_end) in zip(faces, faces[1:]):
        height = upper_end - upper_start
        alike = lower_start - upper_end <= 4 and abs(height - (lower_end - lower_start)) <= 0.2 * height
        stacked = stacked + 1 if alike else 1
        if stacked >= 3:
            return True
    return False


def open_dialog(window):
    """File, Find File (Alt+F, N): the search dialog."""
    xdotool("windowfocus", "--sync", window.wid)
    xdotool("key", "alt+f")
    time.sleep(0.3)
    xdotool("key", "n")
    dialog = Window(wait_for("the search dialog", lambda: find_window(TITLE))[0])
    # Typing starts only once the dialog has the keyboard: a busy machine maps it well before.
    xdotool("windowfocus", "--sync", dialog.wid)
    return dialog


def list_box(dialog, shot):
    """The dialog's result list: its left edge and the top of its white inside, the tallest white
    run down a column near the dialog's right edge (the edits and buttons are much lower)."""
    left, top, right, bottom = dialog.area
    x, best, y = right - 20, (0, 0), top
    while y < bottom:
        start = y
        while y < bottom and shot.pixel(x, y) == (255, 255, 255):
            y += 1
        best = max(best, (y - start, start))
        y += 1
    assert best[0] > 100, "no list in the search dialog"
    return left + 12, best[1]


def find(window, pattern, start=None):
    """Searches for `pattern` (from `start`, else from where the dialog starts) and double-clicks
    the first match, once one is listed."""
    dialog = open_dialog(window)
    xdotool("type", "--delay", 50, pattern)  # the pattern field has the focus, its text selected
    if start:
        xdotool("key", "Tab", "ctrl+a")  # the start directory comes next
        xdotool("type", "--delay", 20, start)
    xdotool("key", "Return")  # "Search" is the default button
    left, top = list_box(dialog, screen.take())
    first_row = (left + 4, top + 2, left + 200, top + 14)
    wait_for("the match in the list",
             lambda: screen.take().find(lambda r, g, b: (r, g, b) != (255, 255, 255), first_row))
    double_click(left + 40, top + 8)
    wait_for("the dialog to close", lambda: not find_window(TITLE))


def main(virlo):
    with Program("find-file", virlo, make_tree) as program:
        window = program.window
        wait_for("the subdirectories' boxes", lambda: window.find(screen.take(), screen.red))
        shot = screen.take()
        window.view_area(shot)  # measured from afar
        start = window.picture(shot)

        # Leaving the dialog (Escape, as "Done") after a search: nothing moves.
        open_dialog(window)
        xdotool("key", "Return")
        time.sleep(1)
        xdotool("key", "Escape")
        wait_for("the dialog to close", lambda: not find_window(TITLE))
        time.sleep(0.5)
        assert window.picture(screen.take()) == start, "the view changed after the search was left"

        # A match three levels down: the flight ends with the drawers in the middle of the view.
        find(window, "TARGET.TXT")
        wait_for("the drawers of a/b/c", lambda: drawers_ahead(window, screen.take()), timeout=20)
        deep = window.picture(screen.take())

        # The next search starts in a/b/c, the current directory; a file of the root, searched from
        # the root, takes the camera to the drawers in front of the root box.
        find(window, "top.txt", program.tree)
        wait_for("the drawers of the root", lambda: (lambda s: drawers_ahead(window, s) and
                                                     window.picture(s) != deep)(screen.take()), timeout=20)
    print("end-to-end find file: 1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
