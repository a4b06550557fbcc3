#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each named target (default:
# all) for SECONDS (default 300), or for RUNS executions when RUNS is set, on a corpus seeded with
# a few typical inputs. Not part of the test run.
#   fuzz/run.sh [SECONDS] [TARGET...]        e.g. RUNS=10000000 fuzz/run.sh 0 exec_line_fuzzer
# Targets: wave_file_fuzzer profile_text_fuzzer uri_list_fuzzer exec_line_fuzzer
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(wave_file_fuzzer profile_text_fuzzer uri_list_fuzzer exec_line_fuzzer)
CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target "${targets[@]}"

seed() { # corpus file contents
  mkdir -p "build-fuzz/corpus/$1"
  printf '%b' "$3" >"build-fuzz/corpus/$1/$2"
}
seed wave_file_fuzzer mono16.wav 'RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00data\x08\x00\x00\x00\x01\x00\x02\x00\x03\x00\x04\x00'
seed wave_file_fuzzer stereo8.wav 'RIFF\x34\x00\x00\x00WAVELIST\x03\x00\x00\x00abc\x00fmt \x10\x00\x00\x00\x01\x00\x02\x00\x11\x2b\x00\x00\x22\x56\x00\x00\x02\x00\x08\x00data\x04\x00\x00\x00\x80\x80\x90\x70'
seed profile_text_fuzzer virlo.ini '; mine\r\n[OPTIONS]\r\nHIDDEN=1\r\nFONTNAME="Courier New"\r\n\r\n[SIZES]\nWIDE = 10 \n[options]\nsystem=\x27x\x27\n#[x]\n@ value "q"'
seed profile_text_fuzzer launch.ini '[LAUNCH_LIST]\nPROGRAM0=/usr/bin/gedit\nPROGRAM1=\n[SOUND]\nSHORTSOUND=  /a b/jet.wav\n'
seed uri_list_fuzzer drop.txt '# comment\r\nfile:///home/ann/a%20b.txt\r\nfile://localhost/tmp/caf%E9\r\nFILE:/x/plain%00.txt\nhttps://example.org/x\nfile://otherhost/y?q#f\n'
seed exec_line_fuzzer flatpak.txt 'org.gnome.gedit|Text Editor|/usr/share/applications/org.gnome.gedit.desktop\n/usr/bin/flatpak run --branch=stable --command=gedit --file-forwarding org.gnome.gedit @@ %F @@'
seed exec_line_fuzzer quoted.txt '"/opt/My App/run" --title=%c %i %k "a \\"b\\" \\$c" \x27single\x27 100%% %d %U'
seed exec_line_fuzzer shell.txt 'sh -c "printf \x27%%s\x27 \\"\\$1\\"" sh %f'

for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  if [ -n "${RUNS:-}" ]; then limit=(-runs="$RUNS"); else limit=(-max_total_time="$seconds"); fi
  build-fuzz/$target "${limit[@]}" -max_len=4096 -print_final_stats=1 "$corpus"
done
