#!/usr/bin/env bash
# Builds the dialect fuzz target with clang's libFuzzer and sanitizers into build/fuzz.
# Not part of the normal build: run it by hand, then run.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
mkdir -p build/fuzz
clang++ -std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Isrc $(pkg-config --cflags Qt6Core) \
    src/dbengine/dialect/*.cpp src/dbengine/EngineError.cpp src/dbengine/Cents.cpp src/dbengine/MoneyShare.cpp \
    src/dbengine/SummaryShare.cpp tools/fuzz/DialectFuzz.cpp \
    $(pkg-config --libs Qt6Core) -lsqlite3 \
    -o build/fuzz/dialect_fuzz
echo "built build/fuzz/dialect_fuzz"
