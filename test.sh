#!/usr/bin/env bash
# Builds Quoven with the address and undefined-behaviour sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh Asan build/asan
cd build/asan
ctest --output-on-failure -j "$(nproc)" "$@"
