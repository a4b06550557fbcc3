#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the real virlo binary under a window manager (openbox) with damaged or odd [LOCATION]
rectangles in VIRLO.INI and checks that the window's frame ends fully on the screen, the program
runs and draws, and what it stores on Exit is a sound rectangle; a sensible rectangle comes back
exactly, start after start (the frame is stored, not the client area).

Usage: placement.py PATH_TO_VIRLO   (DISPLAY must name a running X server without a window manager)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import screen
from session import Window, find_window, stop, wait_for, xdotool

# LEFT, TOP, RIGHT, BOTTOM as written in the file, and the frame expected (None: only "on screen").
CASES = [
    ("sensible", (100, 80, 740, 560), (100, 80, 640, 480)),
    ("huge", (0, 0, 100000, 100000), None),
    ("negative", (-500, -400, 300, 200), None),
    ("far off-screen", (5000, 5000, 5800, 5600), None),
    ("inverted", (600, 500, 100, 100), None),
    ("larger than the screen", (50, 50, 2050, 1550), None),
]


def screen_size():
    info = subprocess.run(["xdpyinfo"], capture_output=True, text=True, check=True).stdout
    dims = next(l for l in info.splitlines() if "dimensions:" in l).split()[1]
    return tuple(int(v) for v in dims.split("x"))


def start_window_manager():
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("the window manager", lambda: "window id" in subprocess.run(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout)
    return manager


def frame_of(wid):
    """The window's frame (left, top, width, height): its client area and the manager's borders."""
    info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True, check=True).stdout
    field = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
    x, y = field("Absolute upper-left X"), field("Absolute upper-left Y")
    width, height = field("Width"), field("Height")
    extents = subprocess.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], capture_output=True, text=True).stdout
    numbers = [int(n) for n in re.findall(r"-?\d+", extents.split("=")[-1])] if "=" in extents else []
    if len(numbers) != 4:
        raise AssertionError("no frame yet")
    left, right, top, bottom = numbers
    return (x - left, y - top, width + left + right, height + top + bottom)


def stored_location(ini):
    with open(ini) as f:
        text = f.read()
    section = text.split("[LOCATION]")[1].split("[")[0]
    values = dict(line.split("=") for line in section.split() if "=" in line)
    return tuple(int(values[k]) for k in ("LEFT", "TOP", "RIGHT", "BOTTOM"))


def run_once(virlo, work, location):
    """Starts virlo with `location`, returns its settled frame, then exits it through File › Exit."""
    ini = os.path.join(work, "VIRLO.INI")
    if location:
        with open(ini, "w") as f:
            f.write("[LOCATION]\nLEFT=%d\nTOP=%d\nRIGHT=%d\nBOTTOM=%d\n" % location)
    # The instances of other tests running beside this one are not "another instance".
    env = dict(os.environ, VIRLO_INI=ini, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1", TMPDIR=work,
               XDG_RUNTIME_DIR=work,
               XDG_CONFIG_HOME=os.path.join(work, "config"), VIRLO_CLASSES=os.path.join(work, "classes.ini"))
    process = subprocess.Popen([virlo, os.path.join(work, "tree")], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    try:
        wid = wait_for("the main window", lambda: find_window("VIRLO - 3D File Manager"))[0]
        # The frame settles once the manager has decorated the window and the program has fitted it.
        last = None
        deadline = time.time() + 10
        while time.time() < deadline:
            time.sleep(0.7)
            try:
                frame = frame_of(wid)
            except AssertionError:
                continue
            if frame == last:
                break
            last = frame
        frame = last
        assert frame, "the window never got a frame"
        # It runs and draws: the 3D view's black sky and its floor are on the screen.
        wait_for("the painted view", lambda: Window(wid).canvas(screen.take()))
        assert process.poll() is None, "the program ended"
        xdotool("windowactivate", "--sync", wid)
        xdotool("key", "--window", wid, "alt+f")
        time.sleep(0.5)
        xdotool("key", "x")
        process.wait(timeout=20)
        assert process.returncode == 0, "exit code %d: %s" % (process.returncode, process.stderr.read())
        return frame, stored_location(ini)
    finally:
        stop(process)


def main(virlo):
    work = tempfile.mkdtemp(prefix="virlo-placement-")
    manager = None
    failures = 0
    try:
        os.makedirs(os.path.join(work, "tree", "sub"))
        width, height = screen_size()
        manager = start_window_manager()
        for name, location, expected in CASES:
            frame, stored = run_once(virlo, work, location)
            left, top, w, h = frame
            problems = []
            if left < 0 or top < 0 or left + w > width or top + h > height:
                problems.append("frame %s is not fully on the %dx%d screen" % (frame, width, height))
            if expected and frame != expected:
                problems.append("frame %s, expected %s" % (frame, expected))
            if stored != (left, top, left + w, top + h):
                problems.append("stored %s for the frame %s" % (stored, frame))
            if problems:
                failures += 1
                print("FAILED %s %s: %s" % (name, location, "; ".join(problems)))
            else:
                print("ok %s %s: frame %s" % (name, location, frame))
        # Stored and restored three times over: the same frame, no creeping.
        frames = [run_once(virlo, work, (150, 120, 850, 620))[0]] + [run_once(virlo, work, None)[0] for _ in range(2)]
        if frames != [(150, 120, 700, 500)] * 3:
            failures += 1
            print("FAILED round trip: %s" % frames)
        else:
            print("ok round trip: %s" % (frames[0],))
        passed = len(CASES) + 1 - failures
        print("placement: %d passed, %d failed" % (passed, failures))
        return 1 if failures else 0
    finally:
        stop(manager)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
