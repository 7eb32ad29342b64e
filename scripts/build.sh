#!/usr/bin/env bash
# build.sh <build type> <build folder>: configures and builds the whole tree.
set -euo pipefail
type=$1
dir=$2
cd "$(dirname "$0")/.."
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$dir" -j "$(nproc)"
