#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKURENOPI_TESTS=OFF -DKURENOPI_BENCH=OFF
cmake --build build/release -j"$(nproc)" --target kurenopi
exec build/release/shell/kurenopi
