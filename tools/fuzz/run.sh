#!/usr/bin/env bash
# run.sh [seconds]: fuzzes for the given time (300 by default). New inputs go to
# build/fuzz/corpus; the small seed corpus in the repository is only read.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-300}
mkdir -p build/fuzz/corpus build/fuzz/crashes
build/fuzz/dialect_fuzz \
    -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=4096 \
    -dict=tools/fuzz/dialect.dict -artifact_prefix=build/fuzz/crashes/ \
    -print_final_stats=1 \
    build/fuzz/corpus tools/fuzz/corpus
