#!/usr/bin/env bash
# prepare-demo.sh <build folder> <demo folder>: makes the demo program folder on first run:
# the demo database with its aliases in dbconfig.cfg, its configuration, a small generated
# business (some thousands of card transactions up to today) and the demo users; at every
# later run it upgrades that database in place to the program's database/ folder, keeping
# its data; and at every run it installs the report definitions. The database login's password is made up here
# and stays in dbconfig.cfg; the users' first password is QUOVEN_DEMO_PASSWORD or made up
# by quoven-demo, which prints it. Everything in the folder is readable by its owner only.
set -euo pipefail
build=$(realpath "$1")
demo=$(realpath -m "$2")
cd "$(dirname "$0")/.."
umask 077
mkdir -p "$demo"
chmod 700 "$demo"
# The report definitions into the program's "Relatorios" folder, and the data source that
# the Oracle reports name (their connect string says DSN=VQ_REL).
if [ -x "$build/bin/quoven-report" ]; then
    QT_QPA_PLATFORM=offscreen "$build/bin/quoven-report" install reports "$demo/Relatorios" >/dev/null
    [ -f "$demo/datasources.cfg" ] || printf 'VQ_REL#QUOVEN_ORA\r\n' > "$demo/datasources.cfg"
fi
if [ -f "$demo/dados/quoven.db" ]; then
    "$build/bin/quoven-db" upgrade "$demo" >/dev/null
    # A demo made before the business schema gets its business now (a refusal means it
    # has one already).
    "$build/bin/quoven-db" generate "$demo" --transactions 3000 --seed 1 >/dev/null 2>&1 || true
    if [ -f "$demo/senha-inicial.txt" ]; then
        echo "Demo users: Raizu and operador; their first password is in $demo/senha-inicial.txt"
    fi
    exit 0
fi
QUOVEN_DB_PASSWORD=$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9') \
    "$build/bin/quoven-db" init "$demo" --aliases >/dev/null
if ! "$build/bin/quoven-db" generate "$demo" --transactions 3000 --seed 1 >/dev/null \
    || ! "$build/bin/quoven-demo" "$demo"; then
    rm -rf "$demo/dados"
    exit 1
fi
