#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the real virlo binary several times with the default settings on a display without a
sound card, and checks what a person starting it would see:

1. A start, a click and Exit print nothing on stderr (no ALSA noise about a missing card).
2. Three instances in a row, the first quitting before the third starts: the second and the third
   each open 30 pixels right of and below the place stored last, and neither plays music.

Whether an instance plays its song is seen from outside: each instance is pointed at a listening
socket of its own in place of the desktop's sound server, and the song's output knocks on it as
soon as the music starts (sound effects go to SDL's dummy driver, so they never knock).

Usage: instances.py PATH_TO_VIRLO   (DISPLAY must name a running X server, e.g. under xvfb-run)
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

from session import Window, click, keep_failure_picture, wait_for, xdotool
import screen

TITLE = "VIRLO - 3D File Manager - Untitled"


def windows():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLE],
                           capture_output=True, text=True).stdout.split()
    return set(found)


def profile_location(ini):
    """LEFT and TOP of the stored window place, or None before the first one is stored."""
    values, section = {}, None
    try:
        with open(ini) as f:
            for line in f:
                line = line.strip()
                if line.startswith("["):
                    section = line.strip("[]").upper()
                elif section == "LOCATION" and "=" in line:
                    key, value = line.split("=", 1)
                    values[key.strip().upper()] = int(value)
    except FileNotFoundError:
        return None
    return (values["LEFT"], values["TOP"]) if "LEFT" in values else None


class SoundServer:
    """A listening socket standing in for the sound server: it only notes who connects, and hangs
    up at once, so the program's output fails at once as with no server at all."""

    def __init__(self, path):
        self.path = path
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.bind(path)
        self.sock.listen(4)
        self.knocks = 0
        threading.Thread(target=self._answer, daemon=True).start()

    def _answer(self):
        while True:
            try:
                connection, _ = self.sock.accept()
            except OSError:
                return  # closed
            connection.close()
            self.knocks += 1

    def knocked(self):
        return self.knocks > 0

    def close(self):
        self.sock.shutdown(socket.SHUT_RDWR)
        self.sock.close()


class Instance:
    def __init__(self, virlo, work, name, env, sound=None):
        self.name = name
        self.stderr_path = os.path.join(work, name + ".stderr")
        self.sound = SoundServer(os.path.join(work, name + ".sound")) if sound else None
        if self.sound:
            env = dict(env, PULSE_SERVER="unix:" + self.sound.path, SDL_AUDIODRIVER="dummy")
        before = windows()
        with open(self.stderr_path, "w") as err:
            self.process = subprocess.Popen([virlo, os.path.join(work, "tree")], env=env,
                                            stdout=subprocess.DEVNULL, stderr=err)
        self.wid = wait_for(name + "'s window", lambda: list(windows() - before))[0]
        self.window = Window(self.wid)
        # Painted: the red subdirectory box is on show.
        self.box = screen.centre(wait_for(name + "'s picture", lambda: self.window.find(screen.take(), screen.red)))

    def plays_music(self, within):
        deadline = time.time() + within
        while time.time() < deadline:
            if self.sound.knocked():
                return True
            time.sleep(0.2)
        return self.sound.knocked()

    def exit(self):
        """The File menu's Exit, with the keyboard, as a person would quit."""
        xdotool("windowfocus", "--sync", self.wid)
        xdotool("key", "--clearmodifiers", "alt+f")
        time.sleep(0.5)
        xdotool("key", "x")
        self.process.wait(timeout=20)

    def stderr(self):
        with open(self.stderr_path) as f:
            return f.read()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        if self.sound:
            self.sound.close()


def main(virlo):
    work = tempfile.mkdtemp(prefix="virlo-instances-")
    started = []
    try:
        os.makedirs(os.path.join(work, "tree", "sub"))
        with open(os.path.join(work, "tree", "top.txt"), "w") as f:
            f.write("top")
        runtime = os.path.join(work, "run")
        os.mkdir(runtime, 0o700)
        ini = os.path.join(work, "VIRLO.INI")
        # A desktop session of its own: a private runtime directory (where instances find each
        # other) and profile; no VIRLO.INI, so every setting is the default.
        env = dict(os.environ, VIRLO_INI=ini, XDG_RUNTIME_DIR=runtime, LIBGL_ALWAYS_SOFTWARE="1",
                   XDG_CONFIG_HOME=os.path.join(work, "config"), VIRLO_CLASSES=os.path.join(work, "classes.ini"))
        for name in ("PULSE_SERVER", "SDL_AUDIODRIVER", "AUDIODEV"):
            env.pop(name, None)

        # 1. Start, open a directory with a click (its sound effect included), Exit: stderr empty.
        quiet = Instance(virlo, work, "quiet", env)
        started.append(quiet)
        click(*quiet.box)
        wait_for("the next row", lambda: not quiet.window.find(screen.take(), screen.red))
        quiet.exit()
        assert quiet.process.returncode == 0, "exit code %s" % quiet.process.returncode
        assert quiet.stderr() == "", "stderr of a start without audio:\n" + quiet.stderr()

        # 2. A, B; A quits; C. B and C open 30 pixels off the stored place and play no music.
        stored = profile_location(ini)
        a = Instance(virlo, work, "A", env, sound=True)
        started.append(a)
        assert a.plays_music(within=10), "the first instance plays its song"
        assert (a.window.x, a.window.y) == stored, "A at %s, stored %s" % ((a.window.x, a.window.y), stored)
        b = Instance(virlo, work, "B", env, sound=True)
        started.append(b)
        assert (b.window.x, b.window.y) == (stored[0] + 30, stored[1] + 30), \
            "B at %s, stored %s" % ((b.window.x, b.window.y), stored)
        a.exit()
        stored = profile_location(ini)
        c = Instance(virlo, work, "C", env, sound=True)
        started.append(c)
        assert (c.window.x, c.window.y) == (stored[0] + 30, stored[1] + 30), \
            "C at %s, stored %s" % ((c.window.x, c.window.y), stored)
        assert not c.plays_music(within=3), "a third instance beside a running one plays no music"
        assert not b.plays_music(within=0), "a second instance plays no music"
        for instance in (a, b, c):
            assert instance.stderr() == "", instance.name + "'s stderr:\n" + instance.stderr()
        print("instances: 1 passed, 0 failed")
        return 0
    except AssertionError:
        keep_failure_picture("virlo-instances-failure.png")
        raise
    finally:
        for instance in started:
            instance.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
