#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the calendar program.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh
hs_install_missing
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHS_BUILD_TESTS=OFF -DHS_BUILD_BENCH=OFF
cmake --build build-release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: calendar is a desktop program and needs one (set DISPLAY, or use xvfb-run ./run.sh)." >&2
    exit 1
fi
exec ./build-release/calendar/app/calendar "$@"
