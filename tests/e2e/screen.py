# SPDX-License-Identifier: GPL-3.0-or-later
"""Screenshots of the X display as plain RGB rows, and colour look-ups on them."""
import subprocess


class Shot:
    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def find(self, wanted, area):
        """Pixels in area (left, top, right, bottom) whose colour satisfies `wanted`."""
        left, top, right, bottom = area
        return [(x, y) for y in range(top, bottom) for x in range(left, right) if wanted(*self.pixel(x, y))]


def take():
    size = subprocess.run(["xdpyinfo"], capture_output=True, text=True, check=True).stdout
    dims = next(l for l in size.splitlines() if "dimensions:" in l).split()[1]
    width, height = (int(v) for v in dims.split("x"))
    raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    if len(raw) != width * height * 3:
        raise ValueError("incomplete screenshot: %d bytes" % len(raw))
    return Shot(width, height, raw)


def centre(points):
    xs = sorted(p[0] for p in points)
    ys = sorted(p[1] for p in points)
    return xs[len(xs) // 2], ys[len(ys) // 2]


# The lit colours of the scene: shading darkens them, so only which channel leads is tested.
def red(r, g, b):
    return r > 100 and g < 40 and b < 40


def blue(r, g, b):
    return b > 100 and r < 40 and g < 40


def purple(r, g, b):
    return r > 60 and b > 60 and g < 30


def orange(r, g, b):
    return r > 150 and 60 < g < 170 and b < 40


def cyan(r, g, b):
    return g > 150 and b > 150 and r < 60


def black(r, g, b):
    return r == 0 and g == 0 and b == 0
