# SPDX-License-Identifier: GPL-3.0-or-later
"""The real virlo binary on the test's own X display: starting and stopping it, finding its window
and its 3D view in screenshots, and driving it with xdotool."""
import os
import shutil
import subprocess
import tempfile
import time

import screen

TIMEOUT = 20.0
TITLE = "VIRLO - 3D File Manager"


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True, check=True).stdout


def find_window(title):
    found = subprocess.run(["xdotool", "search", "--name", title], capture_output=True, text=True).stdout.split()
    return found[:1]


def wait_for(what, check, timeout=TIMEOUT):
    """Polls `check` (a function returning something true when done) until it succeeds."""
    deadline = time.time() + timeout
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


def keys(*names, pause=0.3):
    """Presses the keys one after the other, as a user types them."""
    for name in names:
        xdotool("key", name)
        time.sleep(pause)


def open_from_menu(wid, menu_keys, title):
    """Opens a menu command with its keys (a menu takes a moment to open under software GL) and
    gives the window it opens the keyboard."""
    xdotool("windowfocus", "--sync", wid)
    keys(*menu_keys, pause=0.4)
    opened = wait_for("the window " + title, lambda: find_window("^" + title + "$"))[0]
    xdotool("windowfocus", "--sync", opened)
    return opened


def click(x, y, repeat=1):
    xdotool("mousemove", x, y)
    time.sleep(0.2)
    xdotool("click", "--repeat", repeat, "--delay", 80, 1)
    time.sleep(0.8)


def keep_failure_picture(name):
    """Saves the screen for whoever reads the log of a failed run."""
    subprocess.run(["import", "-window", "root", os.path.join(tempfile.gettempdir(), name)])


def cpu_seconds(pid):
    """User and system time the process has used so far."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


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

    def view_area(self, shot):
        """The whole 3D view (left, top, right, bottom), measured once on a picture from afar (the
        start position): the view reaches down to the horizontal scroll bar, whose rows are one
        colour over most of their width, unlike the rows of a floor seen from afar."""
        if not hasattr(self, "view"):
            left, right, top, horizon = self.canvas(shot)
            for y in range(horizon, self.area[3]):
                row = [shot.pixel(x, y) for x in range(left, right + 1)]
                if max(row.count(c) for c in set(row)) > 0.75 * len(row) and not screen.black(*row[0]):
                    self.view = left, top, right + 1, y
                    break
            else:
                raise AssertionError("no horizontal scroll bar below the 3D view")
        return self.view

    def picture(self, shot):
        """The pixels of the 3D view (every other one), to compare two moments."""
        left, top, right, bottom = self.view_area(shot)
        return [shot.pixel(x, y) for y in range(top, bottom, 2) for x in range(left, right, 2)]

    def scroll_bars(self, shot):
        """Points in the middle of the horizontal and of the vertical scroll bar."""
        left, top, right, bottom = self.view_area(shot)
        width = self.area[2] - right  # the vertical bar fills the rest of the window's width
        return ((left + right) // 2, bottom + width // 2), (right + width // 2, (top + bottom) // 2)

    def find(self, shot, wanted):
        """The pixels of the 3D view (above its scroll bar and the status bar) of a colour."""
        left, right, top, _ = self.canvas(shot)
        return shot.find(wanted, (left, top, right, self.area[3] - 45))


class Program:
    """The test `name`'s virlo showing `tree` (a directory in a fresh temporary folder) with the profile `ini` (None
    for none: every setting at its default). Use in a with-statement: the program is stopped and
    the folder removed afterwards, and a failure leaves a screenshot in the temporary directory."""

    def __init__(self, name, virlo, make_tree, ini=None):
        self.name, self.virlo, self.make_tree, self.ini = name, virlo, make_tree, ini

    def __enter__(self):
        self.work = tempfile.mkdtemp(prefix="virlo-e2e-")
        self.process = None
        self.tree = os.path.join(self.work, "tree")
        self.make_tree(self.tree)
        ini = os.path.join(self.work, "VIRLO.INI")
        if self.ini is not None:
            with open(ini, "w") as f:
                f.write(self.ini)
        env = dict(os.environ, VIRLO_INI=ini, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1",
                   VIRLO_CLASSES=os.path.join(self.work, "classes.ini"),
                   XDG_CONFIG_HOME=os.path.join(self.work, "config"))
        self.process = subprocess.Popen([self.virlo, self.tree], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.window = Window(wait_for("the main window", lambda: find_window(TITLE))[0])
        return self

    def __exit__(self, kind, value, traceback):
        if kind is AssertionError:
            keep_failure_picture("virlo-e2e-%s-failure.png" % self.name)
        stop(self.process)
        shutil.rmtree(self.work, ignore_errors=True)
        return False
