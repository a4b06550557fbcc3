#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives "Set Movement Parameters" and the Help menu of the real virlo binary with the keyboard
(xdotool), with the default settings: a refused amount is written and keeps the dialog open, the
mode None keeps the camera where it is on a double-click, and the Help menu opens its topic and the
graphics capabilities.

Usage: movement_options.py PATH_TO_VIRLO   (DISPLAY must name a running X server, e.g. under xvfb-run)
"""
import os
import sys
import time

import screen
from scene_options import profile_has
from session import Program, click, find_window, keys, open_from_menu, read_text, wait_for, xdotool

# Every option at its default; only the window's place is fixed.
PROFILE = "[LOCATION]\nLEFT=0\nTOP=0\nRIGHT=800\nBOTTOM=600\n"


def make_tree(tree):
    for directory in ["sub", "other"]:
        os.makedirs(os.path.join(tree, directory))
    for path in ["top.txt", "sub/a.txt", "sub/b.txt"]:
        with open(os.path.join(tree, path), "w") as f:
            f.write(path)


def changed_around(first, second, point, reach=40):
    """How many pixels differ between two shots within `reach` of `point`."""
    x0, y0 = point
    return sum(1 for x in range(x0 - reach, x0 + reach) for y in range(y0 - reach, y0 + reach)
               if first.pixel(x, y) != second.pixel(x, y))


def main(virlo):
    with Program("movement", virlo, make_tree, PROFILE) as program:
        window, wid = program.window, program.window.wid
        ini = os.path.join(program.work, "VIRLO.INI")
        wait_for("the two subdirectories' boxes", lambda: window.find(screen.take(), screen.red))

        # "&Movement" shares its letter with "&Music": the first press marks it, Enter opens it.
        # The keyboard starts on the checked mode (Slow); Down checks None. Two Tabs reach the
        # amount's edit box; Enter is Apply.
        dialog = open_from_menu(wid, ["alt+o", "m", "Return"], "Set Movement Parameters")
        keys("Down", "Tab", "Tab", "ctrl+a")
        xdotool("type", "60")
        keys("Return")
        message = wait_for("the range message", lambda: find_window("^Message$"))[0]
        assert profile_has(ini, "ANIMATION=3", "MOVEMENT=60", "DELTAANGLE=30"), "Apply writes before it checks"
        xdotool("windowfocus", "--sync", message)
        keys("Return")
        wait_for("the message gone", lambda: not find_window("^Message$"))
        assert find_window("^Set Movement Parameters$"), "the dialog stays open"
        xdotool("windowfocus", "--sync", dialog)
        keys("ctrl+a")
        xdotool("type", "20")
        keys("Return")
        wait_for("the dialog closed", lambda: not find_window("^Set Movement Parameters$"))
        assert profile_has(ini, "ANIMATION=3", "MOVEMENT=20"), read_text(ini)

        # Mode None: a click opens "sub", a double-click brings its drawers out, and the camera
        # stays: the other box stands where it stood.
        shot = screen.take()
        left, right, _, _ = window.canvas(shot)
        sub = screen.centre([p for p in window.find(shot, screen.red) if p[0] > (left + right) // 2])
        click(*sub)
        opened = screen.take()
        before = set(window.find(opened, screen.red))
        click(*sub, repeat=2)
        wait_for("the drawers in front of it", lambda: changed_around(opened, screen.take(), sub) > 40)
        time.sleep(1.5)
        after = set(window.find(screen.take(), screen.red))
        assert before and len(before ^ after) < len(before) // 10, "the camera moved"

        # Help: the movement topic, then the graphics capabilities.
        open_from_menu(wid, ["alt+h", "m"], "VIRLO Help")
        open_from_menu(wid, ["alt+h", "g"], "Graphics Card and Driver Capabilities")
        keys("Return")
        wait_for("the capabilities closed", lambda: not find_window("^Graphics Card and Driver Capabilities$"))
    print("movement options: 1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
