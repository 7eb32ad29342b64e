#!/usr/bin/env bash
# build.sh <build type> <build folder> [target ...]: configures the tree and builds the
# targets named, or the whole tree (the tests included) when none is.
set -euo pipefail
type=$1
dir=$2
shift 2
cd "$(dirname "$0")/.."
# ccache: paths relative to the tree (so that clones share the cache), and the sloppiness
# that precompiled headers need.
export CCACHE_BASEDIR="$PWD"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$dir" -j "$(nproc)" ${1:+--target "$@"}
