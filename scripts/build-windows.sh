#!/usr/bin/env bash
# Cross-builds the Windows program, build/windows/kurenopi.exe, with
# MinGW-w64: one statically linked executable that needs no DLL but the
# system's own, its resources written from the tables in resources/.
#   build-windows.sh [cmake options...]
# The options go to the configure step (e.g. -DCMAKE_BUILD_TYPE=Debug).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows

cmake -S . -B build/windows --toolchain cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >/dev/null
cmake --build build/windows -j"$(nproc)"

# The imports, so a DLL the program should not need shows at once.
x86_64-w64-mingw32-objdump -p build/windows/kurenopi.exe | sed -n 's/^\tDLL Name: /imports: /p'
echo "build/windows/kurenopi.exe"
