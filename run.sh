#!/usr/bin/env bash
# Builds Quoven in release mode, prepares the demo program folder ./demo and starts the client.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh Release build/release
scripts/prepare-demo.sh build/release demo

export QUOVEN_HOME="$PWD/demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: the client runs on Qt's VNC platform; connect a VNC viewer to port 5900."
    exec build/release/bin/quoven -platform vnc:port=5900 "$@"
fi
exec build/release/bin/quoven "$@"
