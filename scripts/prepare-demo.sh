#!/usr/bin/env bash
# prepare-demo.sh <build folder> <demo folder>: makes the demo program folder on first run.
set -euo pipefail
build=$1
demo=$2
mkdir -p "$demo"
# The report definitions into the program's "Relatorios" folder, and the data source that
# the Oracle reports name (their connect string says DSN=VQ_REL).
if [ -x "$build/bin/quoven-report" ]; then
    QT_QPA_PLATFORM=offscreen "$build/bin/quoven-report" install reports "$demo/Relatorios" >/dev/null
    [ -f "$demo/datasources.cfg" ] || printf 'VQ_REL#QUOVEN_ORA\r\n' > "$demo/datasources.cfg"
fi
if [ ! -x "$build/bin/quoven-db" ]; then
    echo "The demo database cannot be made yet: this build has no database tool."
    exit 0
fi
