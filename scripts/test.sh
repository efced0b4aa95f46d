#!/usr/bin/env bash
# Builds every preset and runs every test: native unit tests, a bounded
# fuzz run, the Windows tests under Wine on a virtual display, and the
# release: scripts/package.sh, then its installer under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
. scripts/winenv.sh
trap quorvel_stop_all EXIT

echo "== native"
cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native

if [ -x build/native/fuzz/run-fuzzers.sh ]; then
  echo "== fuzz"
  build/native/fuzz/run-fuzzers.sh
fi

echo "== win32 (built and linked only)"
cmake --preset win32 >/dev/null
cmake --build --preset win32

echo "== win64"
cmake --preset win64 >/dev/null
cmake --build --preset win64
quorvel_start_display
quorvel_start_wine "$PWD/build/wineprefix"
ctest --preset win64

echo "== package"
bash scripts/package.sh
setup="$(ls "$PWD"/dist/quorvel-*-setup-x64.exe)"
# Wine sees the root of this machine as drive Z:.
QUORVEL_SETUP="Z:${setup//\//\\}" cmake/wine-run.sh build/win64/tests/installer_test.exe
