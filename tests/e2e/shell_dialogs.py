#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives "Launch Program" and "File Associations" of the real virlo binary with real X input
(xdotool) and every setting but the window's place at its default: a program added to the launch list through the program
chooser starts; a file type and a program made in the association editor are associated, and a
double-click on a drawer of that type then starts the program with the file.

Usage: shell_dialogs.py PATH_TO_VIRLO   (DISPLAY must name a running X server, e.g. under xvfb-run)
"""
import os
import sys

import screen
from end_to_end import drawer_faces
from session import Program, Window, click, find_window, keys, open_from_menu, read_text, wait_for, xdotool


# Every option at its default; only the window's place is fixed.
PROFILE = "[LOCATION]\nLEFT=0\nTOP=0\nRIGHT=800\nBOTTOM=600\n"


def make_tree(tree):
    os.makedirs(os.path.join(tree, "sub", "deep"))
    with open(os.path.join(tree, "sub", "report.zzdoc"), "w") as f:
        f.write("report")


def make_program(work):
    """A program that notes its arguments, one line per start."""
    path = os.path.join(work, "bin", "marker")
    os.makedirs(os.path.dirname(path))
    with open(path, "w") as f:
        f.write('#!/bin/sh\necho "started $*" >> "%s"\n' % os.path.join(work, "started.log"))
    os.chmod(path, 0o755)
    return path


def choose_program(path):
    """The program chooser: the file name typed, Enter."""
    chooser = wait_for("the program chooser", lambda: find_window("^Open$"))[0]
    xdotool("windowfocus", "--sync", chooser)
    xdotool("type", "--delay", 40, path)
    keys("Return")


def started(work):
    return (read_text(os.path.join(work, "started.log")) or "").splitlines()


def launch_list(program, marker):
    wid, work = program.window.wid, program.work
    dialog = open_from_menu(wid, ["alt+f", "l"], "Launch Program")
    # The list has the keyboard: Tab, Tab reach "Add Program".
    keys("Tab", "Tab", "space")
    choose_program(marker)
    ini = os.path.join(work, "VIRLO.INI")
    wait_for("the program in the profile", lambda: "PROGRAM0=" + marker in (read_text(ini) or "").splitlines())

    # Back to the list, the first program made current: its line turns cyan. Enter launches it.
    xdotool("windowfocus", "--sync", dialog)  # without a window manager nobody hands it back
    keys("shift+Tab", "shift+Tab", "Down")
    area = Window(dialog).area
    wait_for("the cyan line", lambda: len(screen.take().find(lambda r, g, b: (r, g, b) == (0, 255, 255), area)) > 500)
    keys("Return")
    wait_for("the program started", lambda: started(work) == ["started "])
    wait_for("the dialog closed", lambda: not find_window("^Launch Program$"))


def associate(program, marker):
    wid, work = program.window.wid, program.work
    editor = open_from_menu(wid, ["alt+f", "a"], "File Associations")
    # From the type list: description, program line, program list, then "Add New Type".
    keys("Tab", "Tab", "Tab", "Tab", "space")
    wait_for("the type dialog", lambda: find_window("^Add New File Type$"))
    xdotool("type", "--delay", 40, "zzdoc")
    keys("Return")
    classes = os.path.join(work, "classes.ini")
    wait_for("the new type", lambda: "[.zzdoc]" in (read_text(classes) or ""))
    xdotool("windowfocus", "--sync", editor)  # without a window manager nobody hands it back

    # "Associate With Above Type", "Add New Program To List": the chooser, then the shorthand
    # name the dialog suggests ("marker").
    keys("Tab", "Tab", "Tab", "space")
    choose_program(marker)
    wait_for("the program dialog", lambda: find_window("^Add Program To Associations List$"))
    keys("Return")
    wait_for("the new program", lambda: "@=%s %%251" % marker in (read_text(classes) or ""))
    xdotool("windowfocus", "--sync", editor)
    # The new type is still chosen and the new program too: associate them, then OK (Enter).
    keys("shift+Tab", "space")
    wait_for("the association", lambda: "[.zzdoc]\n@=marker\n" in (read_text(classes) or ""))
    keys("Return")
    wait_for("the editor closed", lambda: not find_window("^File Associations$"))


def open_the_document(program):
    """Travels into "sub" and double-clicks the drawer of report.zzdoc."""
    window = program.window
    reds = wait_for("the subdirectory's box", lambda: window.find(screen.take(), screen.red))
    box = screen.centre(reds)
    click(*box)
    shot = wait_for("the next row", lambda: (lambda s: s if window.find(s, screen.purple) else None)(screen.take()))
    before = len(window.find(shot, screen.cyan))
    click(*box, repeat=2)

    last = []

    def drawers():
        """The drawers' fronts once the flight has ended: the same in two pictures in a row."""
        shot = screen.take()
        if len(window.find(shot, screen.cyan)) <= before * 2:
            return None
        found = drawer_faces(window, shot)
        settled = len(found[1]) >= 2 and last == [found]
        last[:] = [found]
        return found if settled else None
    # The lowest front is the document's drawer, below the parent link.
    x, faces = wait_for("the parent link and the drawer", drawers, timeout=40)
    click(x, sum(faces[-1]) // 2, repeat=2)


def main(virlo):
    with Program("shell", virlo, make_tree, PROFILE) as program:
        marker = make_program(program.work)
        # The window is found by its name before it is mapped: wait until the view shows.
        wait_for("the 3D view", lambda: program.window.canvas(screen.take()))
        launch_list(program, marker)
        associate(program, marker)
        open_the_document(program)
        document = os.path.join(program.tree, "sub", "report.zzdoc")
        wait_for("the document opened", lambda: started(program.work) == ["started ", "started " + document])
    print("shell dialogs: 1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
