#!/usr/bin/env bash
# Installs what is missing, builds and runs every test offscreen.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/deps.sh

BUILD="${VORTELAN_BUILD:-build}"
cmake -S . -B "$BUILD" -G Ninja
cmake --build "$BUILD" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
