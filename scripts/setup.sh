#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what VIRLO needs on Debian 12 (only what is missing) and builds it into build/.
#   scripts/setup.sh run    what building and running the program need; builds the program only
#   scripts/setup.sh test   that and what the tests need; builds the program, tests and benchmarks
# Safe to run again: nothing is installed or rebuilt twice.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}

# Building and running the program.
run_packages=(
  build-essential cmake pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
  libx11-dev libsdl2-dev libasound2-dev libfluidsynth-dev timgm6mb-soundfont fonts-liberation2
  libglib2.0-dev libblkid-dev dosfstools xterm gvfs-backends gvfs-fuse
)
# Building and running the tests and benchmarks (and the fuzzer's compiler), on top of those.
test_packages=(
  clang libgtest-dev libgmock-dev e2fsprogs mount genisoimage samba smbclient dbus libglib2.0-bin
  xvfb xauth xdotool x11-utils imagemagick openbox python3
)

case "$mode" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

if [ "$mode" = run ]; then
  # A first configuration leaves the tests and benchmarks out; one made by the test command keeps
  # them, and only the program (with its data) is built either way.
  extra=()
  [ -f build/CMakeCache.txt ] || extra=(-DVIRLO_BUILD_TESTS=OFF -DVIRLO_BUILD_BENCH=OFF)
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" >/dev/null
  cmake --build build -j"$(nproc)" --target virlo
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIRLO_BUILD_TESTS=ON -DVIRLO_BUILD_BENCH=ON >/dev/null
  cmake --build build -j"$(nproc)"
fi
