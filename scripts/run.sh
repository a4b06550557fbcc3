#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up and builds VIRLO, then starts it; arguments go to the program (virlo DIR shows DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
exec build/bin/virlo "$@"
