#!/usr/bin/env bash
# build.sh <build type> <build folder>: configures and builds the whole tree.
set -euo pipefail
type=$1
dir=$2
cd "$(dirname "$0")/.."
# ccache: paths relative to the tree (so that clones share the cache), and the sloppiness
# that precompiled headers need.
export CCACHE_BASEDIR="$PWD"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$dir" -j "$(nproc)"
