#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up and builds VIRLO, then runs every test under a virtual X display (the GL and widget
# tests need one; the rest do not mind).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
export QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1
# -noreset: the server otherwise resets whenever its last client leaves, and a test that connects
# during the reset fails to open the display.
xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" ctest --test-dir build --output-on-failure -j2 --timeout 600
# The view and model logic once more under AddressSanitizer, in a build tree of their own: a read of
# freed memory (a scene pointing into directories the tree has let go) stops the run with a report.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIRLO_SANITIZE_ADDRESS=ON -DVIRLO_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)" --target view_tests model_tests
build-asan/bin/view_tests --gtest_brief=1
build-asan/bin/model_tests --gtest_brief=1
