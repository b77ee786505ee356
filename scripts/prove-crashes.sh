#!/usr/bin/env bash
# Kills a writer with SIGKILL at random moments while it saves, audits and un-audits material
# receipts, issues and product receipts, on SQLite and on PostgreSQL (where the kill cuts the
# connection mid-transaction). After every kill: the SQLite file passes its integrity check, no
# document lacks its lines nor a line its document, every logged commit is stored as committed,
# and every stock, completed quantity and arrival equals its recomputation.
#
#   scripts/prove-crashes.sh [TRIALS]    kills per engine (default 5)
#
# LANHE_BUILD_DIR names the build (default build). LANHE_TEST_PG=host:port names a PostgreSQL
# server whose user postgres may create databases; without it a throwaway server is started.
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
prove() {
  local engine=$1 file=$2
  shift 2
  "$admin" create "$@" >/dev/null
  "$drive" prepare "$@"
  local clean=0 killed=0
  for trial in $(seq 1 "$trials"); do
    local log="$work/$engine.$trial.log"
    "$drive" run --seed "$RANDOM$trial" --count 100000 --log "$log" "$@" 2>"$work/$engine.err" &
    local pid=$!
    # Past the start-up, into the writing at a random point.
    sleep "0.$((RANDOM % 9 + 1))$((RANDOM % 10))"
    kill -KILL "$pid" 2>/dev/null && killed=$((killed + 1))
    wait "$pid" 2>/dev/null || true
    local ok=1
    if [ -n "$file" ]; then
      local integrity
      integrity=$(sqlite3 "$file" 'pragma integrity_check')
      [ "$integrity" = ok ] || { echo "$engine trial $trial: integrity_check: $integrity" >&2; ok=0; }
    fi
    "$drive" verify "$@" --killed "$work/$engine".*.log >"$work/verify.out" || { cat "$work/verify.out" >&2; ok=0; }
    "$admin" stock check "$@" >/dev/null || { echo "$engine trial $trial: stock check failed" >&2; ok=0; }
    clean=$((clean + ok))
  done
  echo "$engine: $clean of $trials trials clean ($killed writers killed mid-run); $(tail -n 1 "$work/verify.out")"
  [ "$clean" -eq "$trials" ]
}

status=0
prove sqlite "$work/crash.db" "$work/crash.db" || status=1

if [ -n "${LANHE_TEST_PG:-}" ]; then
  pg_host=${LANHE_TEST_PG%:*}
  pg_port=${LANHE_TEST_PG##*:}
else
  mapfile -t server < <(scripts/start-test-postgres.sh)
  pg_host=127.0.0.1
  pg_port=${server[1]}
fi
pg_db="lanhe_crashes_$$"
psql -q -h "$pg_host" -p "$pg_port" -U postgres -d postgres -c "create database $pg_db encoding 'UTF8' template template0" >/dev/null
prove postgresql "" --postgres "Data Source=$pg_host;Port=$pg_port;Initial Catalog=$pg_db;User ID=postgres;" || status=1

[ $status -eq 0 ] && echo "crashes: every check passed" || echo "crashes: FAILED" >&2
exit $status
