#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the WAVE reader's fuzzer with clang into build-fuzz/ and runs it for SECONDS (default
# 300) on a corpus seeded with a few sound files. Not part of the test run.
#   fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target wave_file_fuzzer

corpus=build-fuzz/corpus/wave
mkdir -p "$corpus"
# Seeds: 16-bit mono with a data chunk, 8-bit stereo with a LIST chunk before the format.
printf 'RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00data\x08\x00\x00\x00\x01\x00\x02\x00\x03\x00\x04\x00' >"$corpus/mono16.wav"
printf 'RIFF\x34\x00\x00\x00WAVELIST\x03\x00\x00\x00abc\x00fmt \x10\x00\x00\x00\x01\x00\x02\x00\x11\x2b\x00\x00\x22\x56\x00\x00\x02\x00\x08\x00data\x04\x00\x00\x00\x80\x80\x90\x70' >"$corpus/stereo8.wav"

exec build-fuzz/wave_file_fuzzer -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$corpus"
