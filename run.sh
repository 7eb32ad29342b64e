#!/usr/bin/env bash
# Builds Quoven in release mode, prepares the demo program folder ./demo and starts the client.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# The client and the tools the demo folder is made with; ./test.sh builds the tests.
scripts/build.sh Release build/release quoven quoven-db quoven-demo quoven-report quoven_sqlite
scripts/prepare-demo.sh build/release demo

export QUOVEN_HOME="$PWD/demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # A VNC display on the loopback interface only (scripts/headless.sh says how to reach it).
    exec scripts/headless.sh build/release/bin/quoven "$@"
fi
exec build/release/bin/quoven "$@"
