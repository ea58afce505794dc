#!/usr/bin/env bash
# Configures and builds Ostrel in a build folder (default: build). Extra arguments go to CMake.
# OSTREL_BUILD_TARGET names one target to build (with what it needs) instead of everything.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${OSTREL_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja "$@"
if [ -n "${OSTREL_BUILD_TARGET:-}" ]; then
    cmake --build "$build_dir" -j "$(nproc)" --target "$OSTREL_BUILD_TARGET"
else
    cmake --build "$build_dir" -j "$(nproc)"
fi
