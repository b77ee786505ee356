#!/usr/bin/env bash
# Kills a writer with SIGKILL at random moments while it saves, audits and un-audits material
# receipts, issues and product receipts, on SQLite and on PostgreSQL (where the kill cuts the
# connection mid-transaction). After every kill: the SQLite file passes its integrity check, no
# document lacks its lines nor a line its document, every logged commit is stored as committed,
# and every stock, completed quantity and arrival equals its recomputation.
#
#   scripts/prove-crashes.sh [TRIALS]    kills per path and engine (default 5)
#
# LANHE_BUILD_DIR names the build (default build). LANHE_TEST_PG=host:port names a PostgreSQL
# server whose user postgres may create databases; without it a throwaway server is started, or
# PostgreSQL is skipped where none is installed (unless LANHE_TEST_REQUIRE_PG is set).
set -euo pipefail
cd "$(dirname "$0")/.."

trials=${1:-5}
build=${LANHE_BUILD_DIR:-build}
admin=$build/tools/lanhe-admin/lanhe-admin
drive=$build/tools/lanhe-drive/lanhe-drive
work=$(mktemp -d /tmp/lanhe-crashes.XXXXXX)
server=()
cleanup() {
  if [ -n "${pg_db:-}" ]; then
    psql -q -h "$pg_host" -p "$pg_port" -U postgres -d postgres -c "drop database if exists $pg_db" >/dev/null 2>&1 || true
  fi
  [ ${#server[@]} -eq 0 ] || scripts/start-test-postgres.sh --stop "${server[0]}"
  rm -rf "$work"
}
trap cleanup EXIT

# One engine: $1 names it, $2 is the SQLite file or empty, the rest tells the tools the database.
# The writer kills itself at a random moment of a save, an audit or an un-audit ($trials times each);
# the last line of its log names the path that was writing when the kill came.
prove() {
  local engine=$1 file=$2
  shift 2
  "$admin" create "$@" >/dev/null
  "$drive" prepare "$@"
  declare -A kills=() clean=()
  local failed=0 trial=0
  for target in save audit unaudit; do
    for t in $(seq 1 "$trials"); do
      trial=$((trial + 1))
      local log="$work/$engine.$trial.log"
      # In the background, so that the shell does not announce each kill.
      "$drive" run --seed "$RANDOM$trial" --count 100000 --kill-during "$target" --log "$log" "$@" 2>"$work/$engine.err" &
      if wait $! 2>/dev/null; then
        echo "$engine trial $trial: the writer was not killed" >&2
        failed=1
      fi
      local path
      path=$(tail -n 1 "$log" | sed -n 's/^begin //p')
      path=${path:-between}
      local ok=1
      if [ -n "$file" ]; then
        local integrity
        integrity=$(sqlite3 "$file" 'pragma integrity_check')
        [ "$integrity" = ok ] || { echo "$engine trial $trial ($path): integrity_check: $integrity" >&2; ok=0; }
      fi
      "$drive" verify "$@" --killed "$work/$engine".*.log >"$work/verify.out" || { cat "$work/verify.out" >&2; ok=0; }
      "$admin" stock check "$@" >/dev/null || { echo "$engine trial $trial ($path): stock check failed" >&2; ok=0; }
      kills[$path]=$((${kills[$path]:-0} + 1))
      clean[$path]=$((${clean[$path]:-0} + ok))
      [ $ok -eq 1 ] || failed=1
    done
  done
  local summary=""
  for path in save audit unaudit between; do
    [ -z "${kills[$path]:-}" ] || summary+=" during $path ${clean[$path]}/${kills[$path]} clean;"
  done
  echo "$engine: $trial kills,$summary $(tail -n 1 "$work/verify.out")"
  return $failed
}

status=0
prove sqlite "$work/crash.db" "$work/crash.db" || status=1

if [ -n "${LANHE_TEST_PG:-}" ]; then
  pg_host=${LANHE_TEST_PG%:*}
  pg_port=${LANHE_TEST_PG##*:}
elif [ -n "${LANHE_TEST_REQUIRE_PG:-}" ] || ls -d /usr/lib/postgresql/*/bin >/dev/null 2>&1; then
  mapfile -t server < <(scripts/start-test-postgres.sh)
  pg_host=127.0.0.1
  pg_port=${server[1]}
else
  echo "postgresql: skipped (no LANHE_TEST_PG and no server installed here)"
fi
if [ -n "${pg_port:-}" ]; then
  pg_db="lanhe_crashes_$$"
  psql -q -h "$pg_host" -p "$pg_port" -U postgres -d postgres -c "create database $pg_db encoding 'UTF8' template template0" >/dev/null
  prove postgresql "" --postgres "Data Source=$pg_host;Port=$pg_port;Initial Catalog=$pg_db;User ID=postgres;" || status=1
fi

[ $status -eq 0 ] && echo "crashes: every check passed" || echo "crashes: FAILED" >&2
exit $status
