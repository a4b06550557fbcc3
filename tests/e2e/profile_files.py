#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the real virlo binary with odd profile files and checks that it comes up as quickly as
with none: a FIFO as VIRLO.INI, a 20 MB VIRLO.INI, and a VIRLO.INI that is a symbolic link, whose
target (not the link) an option dialog's Apply rewrites. Default settings throughout.

Usage: profile_files.py PATH_TO_VIRLO   (DISPLAY must name a running X server, e.g. under xvfb-run)
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import screen
from session import Window, find_window, read_text, wait_for, xdotool

TITLE = "VIRLO - 3D File Manager"


class Virlo:
    """The program started on `tree` with the profile `ini`; stopped when the block ends."""

    def __init__(self, virlo, work, tree, ini):
        self.args = [virlo, tree]
        self.env = dict(os.environ, VIRLO_INI=ini, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1",
                        VIRLO_CLASSES=os.path.join(work, "classes.ini"), XDG_CONFIG_HOME=os.path.join(work, "config"))

    def __enter__(self):
        self.started = time.time()
        self.process = subprocess.Popen(self.args, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return self

    def shown(self):
        """Waits for the window with its 3D view painted; returns the window and the seconds it took."""
        wid = wait_for("the main window", lambda: find_window(TITLE))[0]
        window = Window(wid)
        wait_for("the painted view", lambda: window.canvas(screen.take()))
        return window, time.time() - self.started

    def __exit__(self, *problem):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        # The next start must not find this window.
        wait_for("the window to go", lambda: not find_window(TITLE))


def big_profile(path, size):
    """A profile of about `size` bytes: many sections of keys no one reads, as a profile that has
    gathered years of junk looks."""
    with open(path, "w") as f:
        written, section = 0, 0
        while written < size:
            block = "[JUNK%d]\n" % section + "".join("KEY%d=a value that nobody will ever read again\n" % k
                                                    for k in range(100))
            f.write(block)
            written += len(block)
            section += 1


def main(virlo):
    work = tempfile.mkdtemp(prefix="virlo-e2e-ini-")
    try:
        tree = os.path.join(work, "tree")
        os.makedirs(os.path.join(tree, "sub"))

        # Baseline: no profile at all.
        with Virlo(virlo, work, tree, os.path.join(work, "none", "VIRLO.INI")) as v:
            _, baseline = v.shown()
        allowed = baseline + 3.0

        fifo = os.path.join(work, "fifo.ini")
        os.mkfifo(fifo)
        with Virlo(virlo, work, tree, fifo) as v:
            _, took = v.shown()
            print("start with a FIFO profile: %.1f s" % took)
            assert took < allowed, "a FIFO profile: %.1f s to start, %.1f s without one" % (took, baseline)
        assert os.path.exists(fifo) and not os.path.isfile(fifo), "the FIFO must be left alone"

        big = os.path.join(work, "big.ini")
        big_profile(big, 20 << 20)
        with Virlo(virlo, work, tree, big) as v:
            _, took = v.shown()
            print("start with a 20 MB profile: %.1f s" % took)
            assert took < allowed, "a 20 MB profile: %.1f s to start, %.1f s without one" % (took, baseline)

        # A profile kept elsewhere and linked in: Apply in Options > Confirmation writes through.
        target = os.path.join(work, "dotfiles", "virlo.ini")
        os.makedirs(os.path.dirname(target))
        with open(target, "w") as f:
            f.write("; kept with my dotfiles\n")
        link = os.path.join(work, "config", "virlo", "VIRLO.INI")
        os.makedirs(os.path.dirname(link))
        os.symlink(os.path.relpath(target, os.path.dirname(link)), link)
        with Virlo(virlo, work, tree, link) as v:
            window, _ = v.shown()
            xdotool("windowfocus", "--sync", window.wid)
            xdotool("key", "alt+o")
            time.sleep(0.5)
            xdotool("key", "o")
            wait_for("the confirmation dialog", lambda: find_window("Set View Options and Permissions"))
            time.sleep(0.5)
            xdotool("key", "Return")  # Apply, the default button
            keys = ("FILEDEL=1", "DIRDEL=1", "MOVE=1", "COPY=1")
            wait_for("the keys in the link's target", lambda: all(k in (read_text(target) or "") for k in keys))
        text = read_text(target)
        assert text.startswith("; kept with my dotfiles\n"), text
        assert os.path.islink(link), "the link must stay a link"
        assert os.listdir(os.path.dirname(link)) == ["VIRLO.INI"], "no file beside the link"
        print("profile files: 3 passed, 0 failed (start %.1f s without a profile)" % baseline)
        return 0
    except AssertionError:
        subprocess.run(["import", "-window", "root", os.path.join(tempfile.gettempdir(), "virlo-e2e-ini-failure.png")])
        raise
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
