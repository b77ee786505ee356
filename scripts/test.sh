#!/usr/bin/env bash
# Builds everything and runs every test: against the embedded SQLite engine and against a
# throwaway PostgreSQL server started here and stopped again whatever the outcome.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${LANHE_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build"

server_info=$(scripts/start-test-postgres.sh)
mapfile -t server <<<"$server_info"
trap 'scripts/start-test-postgres.sh --stop "${server[0]}"' EXIT
export LANHE_TEST_PG="127.0.0.1:${server[1]}" LANHE_TEST_REQUIRE_PG=1
export QT_QPA_PLATFORM=offscreen

set +e
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
status=$?
set -e
exit $status
