#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the Options menu's scene dialogs of the real virlo binary with the keyboard (xdotool) and
checks the profile and the picture: "Options To Speed Display" takes the design off the floor,
the font chooser writes the names in another face.

Usage: scene_options.py PATH_TO_VIRLO   (DISPLAY must name a running X server, e.g. under xvfb-run)
"""
import os
import shutil
import subprocess
import sys
import tempfile

import screen
from session import Window, find_window, open_from_menu, read_text, wait_for, xdotool


def make_fixture(root):
    os.makedirs(os.path.join(root, "tree", "sub"))
    os.makedirs(os.path.join(root, "tree", "other"))
    for path in ["top.txt", "sub/a.txt", "sub/b.txt"]:
        with open(os.path.join(root, "tree", path), "w") as f:
            f.write(path)
    # Every option at its default; only the window's place is fixed.
    with open(os.path.join(root, "VIRLO.INI"), "w") as f:
        f.write("[LOCATION]\nLEFT=0\nTOP=0\nRIGHT=800\nBOTTOM=600\n")


def floor_edges(window, shot):
    """Steps between neighbouring pixels along floor rows in the left quarter of the view, where no
    box stands: the edges of checker squares. A plain floor has none."""
    left, right, _, horizon = window.canvas(shot)
    edges = 0
    for y in range(horizon + 4, horizon + 44, 4):
        row = [shot.pixel(x, y)[0] for x in range(left, left + (right - left) // 4)]
        edges += sum(1 for a, b in zip(row, row[1:]) if abs(a - b) > 25)
    return edges


def label_pixels(window, shot):
    """Where the names are written (cyan) in the view."""
    return set(window.find(shot, screen.cyan))


def profile_has(path, *lines):
    text = read_text(path) or ""
    return all(line in text.splitlines() for line in lines)


def main(virlo):
    work = tempfile.mkdtemp(prefix="virlo-e2e-options-")
    process = None
    try:
        make_fixture(work)
        ini = os.path.join(work, "VIRLO.INI")
        env = dict(os.environ, VIRLO_INI=ini, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1",
                   VIRLO_CLASSES=os.path.join(work, "classes.ini"), XDG_CONFIG_HOME=os.path.join(work, "config"))
        process = subprocess.Popen([virlo, os.path.join(work, "tree")], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        wid = wait_for("the main window", lambda: find_window("VIRLO - 3D File Manager"))[0]
        window = Window(wid)
        wait_for("the checker board floor", lambda: floor_edges(window, screen.take()) > 10)

        # "No detail on floor." is the third tick; the first takes the outlines off. Enter applies.
        open_from_menu(wid, ["alt+o", "d"], "Options To Speed Display")
        xdotool("key", "space", "Tab", "Tab", "space", "Return")
        wait_for("the keys written", lambda: profile_has(ini, "GRIDTYPE=0", "DIROUTLINE=0", "LINEFONTS=0"))
        wait_for("a plain floor", lambda: floor_edges(window, screen.take()) == 0)

        # "Fo&nt" shares its letter with "Sou&nd": the first press marks it, Enter opens it. The
        # typed name picks the face from the list; Enter is OK.
        before = label_pixels(window, screen.take())
        assert len(before) > 100, "the names should be in sight"
        open_from_menu(wid, ["alt+o", "n", "Return"], "Font")
        xdotool("type", "Liberation Mono")
        xdotool("key", "Return")
        wait_for("FONTNAME written", lambda: profile_has(ini, "FONTNAME=Liberation Mono"))
        wait_for("the names in the new face", lambda: len(label_pixels(window, screen.take()) ^ before) > 100)
        print("scene options: 1 passed, 0 failed")
        return 0
    except AssertionError:
        subprocess.run(["import", "-window", "root", os.path.join(tempfile.gettempdir(), "virlo-e2e-options-failure.png")])
        raise
    finally:
        if process:
            process.terminate()
            process.wait(timeout=10)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
