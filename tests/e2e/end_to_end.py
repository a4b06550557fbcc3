#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real virlo binary on a display (xdotool) and checks what it did on the disk and in
the picture: open a directory, travel to it, select a drawer, Ctrl-drag it onto another box, Home.

Usage: end_to_end.py PATH_TO_VIRLO   (DISPLAY must name a running X server, e.g. under xvfb-run)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import screen

TIMEOUT = 20.0


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True, check=True).stdout


def find_window(title):
    found = subprocess.run(["xdotool", "search", "--name", title], capture_output=True, text=True).stdout.split()
    return found[:1]


def wait_for(what, check):
    """Polls `check` (a function returning something true when done) until it succeeds."""
    deadline = time.time() + TIMEOUT
    last_problem = ""
    while time.time() < deadline:
        try:
            result = check()
            if result:
                return result
        except (AssertionError, ValueError) as problem:
            # The window may not be mapped or painted yet.
            last_problem = " (" + str(problem) + ")"
        time.sleep(0.3)
    raise AssertionError("timed out waiting for " + what + last_problem)


def stop(process):
    """Ends a program the test started, if it still runs."""
    if process and process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def read_text(path):
    """The file's text, or None while it does not exist."""
    try:
        with open(path) as f:
            return f.read()
    except FileNotFoundError:
        return None


def keep_failure_picture(name):
    """Saves the screen for whoever reads the log of a failed run."""
    subprocess.run(["import", "-window", "root", os.path.join(tempfile.gettempdir(), name)])


def make_fixture(root):
    os.makedirs(os.path.join(root, "tree", "sub", "deep"))
    for path, text in [("top.txt", "top"), ("sub/a.txt", "a"), ("sub/b.txt", "b"), ("sub/deep/d.txt", "d")]:
        with open(os.path.join(root, "tree", path), "w") as f:
            f.write(text)
    # Instant travel, no questions, no sound, a known window size.
    with open(os.path.join(root, "VIRLO.INI"), "w") as f:
        f.write("[OPTIONS]\nCOPY=0\nMOVE=0\n[SIZES]\nANIMATION=0\n[SOUND]\nSOUNDON=0\nMUSIC=0\n"
                "[LOCATION]\nLEFT=0\nTOP=0\nRIGHT=800\nBOTTOM=600\n")


class Window:
    def __init__(self, wid):
        self.wid = wid
        geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", wid).split())
        self.x, self.y = int(geometry["X"]), int(geometry["Y"])
        self.area = (self.x, self.y, self.x + int(geometry["WIDTH"]), self.y + int(geometry["HEIGHT"]))

    def canvas(self, shot):
        """The 3D view's left, right and top edges, from the first row of its black sky, and the
        row where the floor begins in its left-most column."""
        left, top, right, bottom = self.area
        for y in range(top, bottom):
            row = [x for x in range(left, right) if screen.black(*shot.pixel(x, y))]
            if len(row) > 0.8 * (right - left):
                sky_left, sky_right = min(row), max(row)
                horizon = y
                while horizon < bottom and screen.black(*shot.pixel(sky_left + 2, horizon)):
                    horizon += 1
                if horizon == bottom:
                    raise AssertionError("the 3D view shows no floor yet")
                return sky_left, sky_right, y, horizon
        raise AssertionError("no 3D view in the window")

    def find(self, shot, wanted):
        """The pixels of the 3D view (above its scroll bar and the status bar) of a colour."""
        left, right, top, _ = self.canvas(shot)
        return shot.find(wanted, (left, top, right, self.area[3] - 45))


def click(x, y, repeat=1):
    xdotool("mousemove", x, y)
    time.sleep(0.2)
    xdotool("click", "--repeat", repeat, "--delay", 80, 1)
    time.sleep(0.8)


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
    work = tempfile.mkdtemp(prefix="virlo-e2e-")
    process = None
    try:
        make_fixture(work)
        tree = os.path.join(work, "tree")
        env = dict(os.environ, VIRLO_INI=os.path.join(work, "VIRLO.INI"), SDL_AUDIODRIVER="dummy",
                   LIBGL_ALWAYS_SOFTWARE="1", VIRLO_CLASSES=os.path.join(work, "classes.ini"),
                   XDG_CONFIG_HOME=os.path.join(work, "config"))
        process = subprocess.Popen([virlo, tree], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wid = wait_for("the main window", lambda: find_window("VIRLO - 3D File Manager"))[0]
        window = Window(wid)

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
    except AssertionError:
        keep_failure_picture("virlo-e2e-failure.png")
        raise
    finally:
        stop(process)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
