#!/usr/bin/env bash
# Builds a release build and starts the program next to its cfg.ini (the embedded default
# database unless the operator configured another).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${LANHE_RELEASE_DIR:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DLANHE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target lanhe
exec "$build/lanhe" "$@"
