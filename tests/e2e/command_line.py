#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the real virlo binary with the arguments a person may give it and checks the exit codes and
what it prints: --help and --version on standard output with 0 (no display needed), a path that is
not a directory it can read a message on standard error and 1, a wrong option 2.

Usage: command_line.py PATH_TO_VIRLO
"""
import os
import subprocess
import sys
import tempfile


def run(virlo, *arguments, user=None):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    command = [virlo, *arguments]
    if user:
        command = ["setpriv", "--reuid", str(user), "--regid", str(user), "--clear-groups", *command]
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=30)
    return done.returncode, done.stdout, done.stderr


def main(virlo):
    work = tempfile.mkdtemp(prefix="virlo-args-")
    notes = os.path.join(work, "notes.txt")
    with open(notes, "w") as f:
        f.write("x")
    locked = os.path.join(work, "locked")
    os.mkdir(locked, 0o700)
    os.chmod(work, 0o755)
    cases = [
        (("--help",), 0, "Usage: virlo [DIRECTORY]", ""),
        (("-h",), 0, "Usage: virlo [DIRECTORY]", ""),
        (("--version",), 0, "virlo ", ""),
        (("/nonexistent",), 1, "", "virlo: cannot show '/nonexistent': No such file or directory"),
        ((notes,), 1, "", "virlo: cannot show '%s': Not a directory" % notes),
        (("--frobnicate",), 2, "", "virlo: unknown option '--frobnicate'"),
        ((work, work), 2, "", "virlo: only one directory can be shown"),
    ]
    failures = 0
    for arguments, code, out, err in cases:
        got = run(virlo, *arguments)
        if got[0] != code or not got[1].startswith(out) or not got[2].startswith(err):
            failures += 1
            print("FAILED %s: %r" % (arguments, got))
        else:
            print("ok %s" % (arguments,))
    # A directory this user may not read (the tests run as root, which may read everything).
    if os.getuid() == 0:
        got = run(virlo, locked, user=65534)  # nobody
        if got[0] != 1 or not got[2].startswith("virlo: cannot show '%s': Permission denied" % locked):
            failures += 1
            print("FAILED unreadable directory: %r" % (got,))
        else:
            print("ok unreadable directory")
    total = len(cases) + (os.getuid() == 0)
    print("command line: %d passed, %d failed" % (total - failures, failures))
    subprocess.run(["rm", "-rf", work])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
