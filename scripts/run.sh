#!/usr/bin/env bash
# Builds a release build and starts the program next to its cfg.ini (the embedded default
# database unless the operator configured another).
#   --demo   starts instead on a demo factory's database in the build's "demo" folder, made on
#            first use (delete the folder to start the demo afresh)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${LANHE_RELEASE_DIR:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DLANHE_BUILD_BENCH=OFF >/dev/null
if [ "${1:-}" != "--demo" ]; then
  cmake --build "$build" --target lanhe
  exec "$build/lanhe" "$@"
fi
shift
cmake --build "$build" --target lanhe lanhe-admin
demo="$build/demo"
if [ ! -f "$demo/lanhe.mdb" ]; then
  mkdir -p "$demo"
  # LANHE_HOME names the folder of the shipped files too.
  cp -r "$build/help" "$build/cfg.ini" "$build/readme.txt" "$build/whatsnew.txt" "$build"/*.xls "$build"/*.xlsx "$demo/"
  "$build/tools/lanhe-admin/lanhe-admin" create --demo "$demo/lanhe.mdb"
fi
LANHE_HOME=$(realpath "$demo") exec "$build/lanhe" "$@"
