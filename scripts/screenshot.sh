#!/usr/bin/env bash
# Builds the program and saves screenshots of its windows into docs/ (run under Xvfb, so it works on a
# machine without a display). Usage: scripts/screenshot.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build"
cmake --build "$build" -j2 --target tarvo-screenshots
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
# A fresh account, so the windows show the first-start state.
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1600x1000x24" "$build/bin/tarvo-screenshots" docs
