#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Installs the build into a temporary prefix (cmake --install), starts the installed virlo with
the sound files stored as the Sound dialog's Apply stores them (relative to the data directory)
and checks that no audio device is opened at start and that an effect still sounds: a right-button
flight plays the long movement sound, which SDL's disk driver writes to a file.

Usage: installed_sounds.py BUILD_DIRECTORY   (DISPLAY must name a running X server)
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

from session import Window, find_window, stop, wait_for, xdotool
import screen

EFFECTS = {"SHORTSOUND": "jet_short.wav", "LONGSOUND": "jet_long.wav", "EXPANDSOUND": "cymbal.wav",
           "SELECTSOUND": "chunk.wav", "DELETESOUND": "boom.wav", "COMPLETESOUND": "orchest.wav"}


def peak(path):
    """The largest 16-bit sample in SDL's raw output so far."""
    with open(path, "rb") as f:
        data = f.read()
    samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
    return max((abs(s) for s in samples), default=0)


def main(build):
    work = tempfile.mkdtemp(prefix="virlo-installed-")
    process = None
    try:
        prefix = os.path.join(work, "prefix")
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
        virlo = os.path.join(prefix, "bin", "virlo")
        ini = os.path.join(work, "VIRLO.INI")
        with open(ini, "w") as f:
            f.write("[SOUND]\nMUSIC=0\n" + "".join("%s=%s\n" % item for item in EFFECTS.items()))
        os.makedirs(os.path.join(work, "tree", "sub"))
        out = os.path.join(work, "audio.raw")
        env = {k: v for k, v in os.environ.items() if k != "VIRLO_DATA_DIR"}
        env.update(VIRLO_INI=ini, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=out, LIBGL_ALWAYS_SOFTWARE="1",
                   XDG_CONFIG_HOME=os.path.join(work, "config"), VIRLO_CLASSES=os.path.join(work, "classes.ini"))
        process = subprocess.Popen([virlo, os.path.join(work, "tree")], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        wid = wait_for("the main window", lambda: find_window("VIRLO - 3D File Manager"))[0]
        window = Window(wid)
        left, right, top, horizon = wait_for("the painted view", lambda: window.canvas(screen.take()))
        # The device opens when the first effect plays, not at start.
        time.sleep(0.5)
        assert not os.path.exists(out), "the audio device opened before any effect played"
        xdotool("mousemove", (left + right) // 2, horizon + 40)
        xdotool("mousedown", 3)
        time.sleep(1.5)
        xdotool("mouseup", 3)
        wait_for("the long movement sound", lambda: os.path.exists(out) and peak(out) > 1000)
        print("installed sounds: 1 passed, 0 failed")
        return 0
    finally:
        stop(process)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
