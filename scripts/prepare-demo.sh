#!/usr/bin/env bash
# prepare-demo.sh <build folder> <demo folder>: makes the demo program folder on first run.
set -euo pipefail
build=$1
demo=$2
mkdir -p "$demo"
if [ ! -x "$build/bin/quoven-db" ]; then
    echo "The demo database cannot be made yet: this build has no database tool."
    exit 0
fi
