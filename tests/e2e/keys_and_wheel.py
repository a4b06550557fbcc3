#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real virlo binary with every setting at its default, driven by real X key and button
events: the keypad's 8, 2, 4 and 6 move up, down and rotate with Num Lock on and work as the
arrows with it off; the mouse wheel over each scroll bar moves the camera.

Usage: keys_and_wheel.py PATH_TO_VIRLO   (DISPLAY must name a running X server, e.g. under xvfb-run)
"""
import os
import sys
import time

import screen
from session import Program, wait_for, xdotool


def make_tree(tree):
    os.makedirs(os.path.join(tree, "sub"))
    for path in ["top.txt", "sub/a.txt"]:
        with open(os.path.join(tree, path), "w") as f:
            f.write(path)


class ViewWatch:
    """The program's window, compared with the picture it showed at the start."""

    def __init__(self, window):
        self.window = window
        shot = wait_for("the subdirectory's box", lambda: (lambda s: s if window.find(s, screen.red) else None)(screen.take()))
        self.start = window.picture(shot)
        self.box = self.red_box(shot)

    def red_box(self, shot):
        """The red box's centre and size in pixels; None when it is out of sight."""
        reds = self.window.find(shot, screen.red)
        return (screen.centre(reds), len(reds)) if reds else None

    def after(self, what, *keys_or_buttons):
        """Sends the events and returns the red box once the picture has changed."""
        for event in keys_or_buttons:
            xdotool(*event)
        shot = wait_for(what, lambda: (lambda s: s if self.window.picture(s) != self.start else None)(screen.take()), 5)
        time.sleep(0.3)  # a repeated event would have shown by now
        return self.red_box(screen.take())

    def back_to_start(self, what, *keys_or_buttons):
        for event in keys_or_buttons:
            xdotool(*event)
        wait_for(what, lambda: self.window.picture(screen.take()) == self.start, 5)


def main(virlo):
    with Program("keys", virlo, make_tree) as program:
        window = program.window
        scene = ViewWatch(window)
        (x0, y0), size0 = scene.box
        xdotool("windowfocus", "--sync", window.wid)

        # Num Lock on: the keypad keys send their digits. (The keypad's keys are named by what
        # they send without Num Lock; the X server turns them into digits while it is on.)
        xdotool("key", "Num_Lock")
        (x, y), _ = scene.after("keypad 8 (Up)", ("key", "KP_Up"))
        assert y > y0 and abs(x - x0) <= 2, "keypad 8 should raise the camera: the box from %s to %s" % ((x0, y0), (x, y))
        scene.back_to_start("keypad 2 (Down)", ("key", "KP_Down"))
        turned = scene.after("keypad 6 (Rotate Right)", ("key", "KP_Right"))
        assert turned is None or turned[0][0] < x0 - 20, "keypad 6 should turn the view to the right"
        scene.back_to_start("keypad 4 (Rotate Left)", ("key", "KP_Left"))

        # Num Lock off: the same keys are arrows and mean what the arrows mean.
        xdotool("key", "Num_Lock")
        _, size = scene.after("keypad 8 as Up arrow (In)", ("key", "KP_Up"))
        assert size > size0, "keypad 8 without Num Lock should move in: the box stayed as large"
        scene.back_to_start("keypad 2 as Down arrow (Out)", ("key", "KP_Down"))
        (x, y), _ = scene.after("keypad 4 as Left arrow (Left)", ("key", "KP_Left"))
        assert x > x0 + 2, "keypad 4 without Num Lock should move left"
        scene.back_to_start("keypad 6 as Right arrow (Right)", ("key", "KP_Right"))

        # The wheel over the vertical bar: away from the user raises the camera; over the
        # horizontal bar: towards the user moves it to the right.
        horizontal, vertical = window.scroll_bars(screen.take())
        (x, y), _ = scene.after("the wheel over the vertical bar", ("mousemove", *vertical), ("click", 4))
        assert y > y0 + 2, "the wheel up over the vertical bar should raise the camera"
        scene.back_to_start("the wheel back", ("click", 5))
        (x, y), _ = scene.after("the wheel over the horizontal bar", ("mousemove", *horizontal), ("click", 5))
        assert x < x0 - 2, "the wheel down over the horizontal bar should move the camera right"
        scene.back_to_start("the wheel back", ("click", 4))
    print("end-to-end keys and wheel: 1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
