#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drags a selected file out of the real virlo binary onto the window of another program with real
X input (xdotool): Ctrl held, press in the view, release over the other window. The drop question
comes after the release (COPY is 1, as by default) and is answered with a click on "Yes"; the other
program must then receive the file's exact text/uri-list.

Usage: drag_out.py PATH_TO_VIRLO PATH_TO_DROP_RECEIVER   (DISPLAY must name a running X server)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import screen
from end_to_end import drawer_faces
from session import Window, click, find_window, keep_failure_picture, stop, wait_for, xdotool

RECEIVER = (830, 400, 180, 300)  # right of the 800-pixel main window


def main(virlo, receiver_program):
    work = tempfile.mkdtemp(prefix="virlo-drag-")
    processes = []
    try:
        tree = os.path.join(work, "tree")
        os.makedirs(os.path.join(tree, "sub"))
        for name in ("a.txt", "b.txt"):
            with open(os.path.join(tree, "sub", name), "w") as f:
                f.write(name)
        # Instant travel and the window size of the other end-to-end run; everything else as a new
        # user has it.
        ini = os.path.join(work, "VIRLO.INI")
        with open(ini, "w") as f:
            f.write("[SIZES]\nANIMATION=0\n[LOCATION]\nLEFT=0\nTOP=0\nRIGHT=800\nBOTTOM=600\n")
        env = dict(os.environ, VIRLO_INI=ini, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1", TMPDIR=work,
                   XDG_RUNTIME_DIR=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   VIRLO_CLASSES=os.path.join(work, "classes.ini"))
        receiver = subprocess.Popen([receiver_program, *map(str, RECEIVER), "60"], stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL)  # bytes: the list's "\r\n" kept
        processes.append(receiver)
        assert receiver.stdout.readline().strip() == b"ready"
        processes.append(subprocess.Popen([virlo, tree], env=env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL))
        window = Window(wait_for("the main window", lambda: find_window("VIRLO - 3D File Manager"))[0])

        # Fly to "sub" (a double-click on its red box) and select a.txt, the drawer below the
        # parent link.
        box = screen.centre(wait_for("the subdirectory's box", lambda: window.find(screen.take(), screen.red)))
        click(*box, repeat=2)
        x, faces = wait_for("the drawers", lambda: (lambda f: f if len(f[1]) == 3 else None)(
            drawer_faces(window, screen.take())))
        click(x, sum(faces[1]) // 2)
        wait_for("the orange strip", lambda: window.find(screen.take(), screen.orange))

        # Ctrl held, press on the floor, release over the other program's window.
        left, right, top, horizon = window.canvas(screen.take())
        xdotool("mousemove", left + 40, window.area[3] - 60)
        xdotool("keydown", "ctrl")
        xdotool("mousedown", 1)
        target = (RECEIVER[0] + RECEIVER[2] // 2, RECEIVER[1] + RECEIVER[3] // 2)
        for step in range(1, 6):
            xdotool("mousemove", left + 40 + (target[0] - left - 40) * step // 5,
                    window.area[3] - 60 + (target[1] - window.area[3] + 60) * step // 5)
            time.sleep(0.1)
        xdotool("mouseup", 1)
        xdotool("keyup", "ctrl")

        # The question comes only now; "Yes" hands the file over.
        question = wait_for("the drop question", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "Confirmation Required"], capture_output=True,
            text=True).stdout.split())[0]
        xdotool("windowfocus", "--sync", question)
        xdotool("key", "Return")
        wait_for("the receiver to end", lambda: receiver.poll() is not None)
        received = receiver.stdout.read().decode()
        expected = "file://" + os.path.join(tree, "sub", "a.txt") + "\r\n"
        assert received == expected, "received %r, expected %r" % (received, expected)
        print("drag out: 1 passed, 0 failed")
        return 0
    except AssertionError:
        keep_failure_picture("virlo-drag-out-failure.png")
        raise
    finally:
        for process in processes:
            stop(process)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
