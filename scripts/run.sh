#!/usr/bin/env bash
# Installs what is missing, builds the program in a Release tree of its own
# (no tests, so no test packages) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKURENOPI_SANITIZE=OFF
cmake --build build/run -j"$(nproc)" --target kurenopi
exec build/run/shell/kurenopi
