#!/usr/bin/env bash
# Installs what is missing, builds everything once and runs every test with one ctest.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh
hs_install_missing
# The fuzz targets: the logic library alone, built with Clang in its own folder. The test build is told
# where they are, so the one ctest run below runs them with every other test.
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHS_FUZZ=ON
cmake --build build-fuzz
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHS_FUZZ_BINARY_DIR="$PWD/build-fuzz"
cmake --build build-test
cd build-test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
