#!/usr/bin/env bash
# Saves a PNG of every window and dialog built so far into FOLDER, drawn offscreen.
# Usage: scripts/screenshots.sh FOLDER [NAME...]   (NAMEs: only screens whose names begin so)
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 FOLDER [NAME...]" >&2
  exit 2
fi
folder=$(realpath -m "$1")
shift
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${LANHE_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target lanhe_screenshots

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" "$build/tools/screenshots/lanhe_screenshots" "$folder" "$@"
