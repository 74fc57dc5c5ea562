#!/usr/bin/env bash
# Start of the calendar to its first window on the screen, against an empty Qt main window with a menu bar
# (bench/bare_window.cpp), alternating, each in a fresh HOME, under Xvfb. Prints both medians and the ratio.
# Target: at most 1.15x the empty window.
#
#   bench/gui_start.sh [BUILD_DIR] [RUNS]     (default: build-bench, configured as a Release build; 20 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
runs=${2:-20}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHS_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target calendar bare_window >/dev/null
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian package xvfb)" >&2; exit 1; }
/usr/bin/python3 -c 'import Xlib' 2>/dev/null ||
    { echo "python3-xlib is missing (Debian package python3-xlib)" >&2; exit 1; }

# Each run has a fresh HOME, but a desktop has its font cache. Where the system's cache is out of date (fonts
# installed after it was built), fontconfig would scan every font file in every run, some tens of
# milliseconds that both programs pay and that hide their difference; one cache built here serves all runs.
XDG_CACHE_HOME=$(mktemp -d)
export XDG_CACHE_HOME
trap 'rm -rf "$XDG_CACHE_HOME"' EXIT
fc-cache >/dev/null 2>&1 || true

calendar=$(realpath "$build/calendar/app/calendar")
bare=$(realpath "$build/bench/bare_window")
xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 bench/gui_start.py "$calendar" "$bare" "$runs"
