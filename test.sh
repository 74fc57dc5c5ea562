#!/usr/bin/env bash
# Installs what is missing, builds everything once and runs every test with one ctest.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh
hs_install_missing
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-test
cd build-test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
