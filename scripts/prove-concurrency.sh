#!/usr/bin/env bash
# Four writer processes save, audit and un-audit material receipts, issues and product receipts
# on the same few materials and orders at once, on PostgreSQL and on one SQLite file; then every
# committed document must be stored as last committed, every number distinct, and every stock,
# completed quantity and arrival equal to its recomputation.
#
#   scripts/prove-concurrency.sh [N]     N documents of each kind per process (default 25)
#
# LANHE_BUILD_DIR names the build (default build). LANHE_TEST_PG=host:port names a PostgreSQL
# server whose user postgres may create databases; without it a throwaway server is started, or
# PostgreSQL is skipped where none is installed (unless LANHE_TEST_REQUIRE_PG is set).
set -euo pipefail
cd "$(dirname "$0")/.."

count=${1:-25}
processes=4
build=${LANHE_BUILD_DIR:-build}
admin=$build/tools/lanhe-admin/lanhe-admin
drive=$build/tools/lanhe-drive/lanhe-drive
work=$(mktemp -d /tmp/lanhe-concurrency.XXXXXX)
server=()
cleanup() {
  if [ -n "${pg_db:-}" ]; then
    psql -q -h "$pg_host" -p "$pg_port" -U postgres -d postgres -c "drop database if exists $pg_db" >/dev/null 2>&1 || true
  fi
  [ ${#server[@]} -eq 0 ] || scripts/start-test-postgres.sh --stop "${server[0]}"
  rm -rf "$work"
}
trap cleanup EXIT

# One engine: a new database, the drivers at once, then the checks. $1 names the engine, the rest
# is how lanhe-admin and lanhe-drive are told the database.
prove() {
  local engine=$1
  shift
  "$admin" create "$@" >/dev/null
  "$drive" prepare "$@"
  local pids=() started=$SECONDS
  for p in $(seq 1 $processes); do
    "$drive" run --seed "$RANDOM$p" --count "$count" --login "drive$p" --log "$work/$engine.$p.log" "$@" \
      2>"$work/$engine.$p.err" &
    pids+=($!)
  done
  local failed=0
  for p in $(seq 1 $processes); do
    if ! wait "${pids[$((p - 1))]}"; then
      echo "$engine: writer $p failed: $(tail -n 3 "$work/$engine.$p.err")" >&2
      failed=1
    fi
  done
  local seconds=$((SECONDS - started))
  local retries
  retries=$(cat "$work/$engine".*.err | grep -o 'retries=[0-9]* deadlocks=[0-9]* busy=[0-9]*' | tr '\n' ';')
  echo "$engine: $processes writers x $count documents of each kind in ${seconds}s ($retries)"
  # Each deadlock the server resolved and each wait for the SQLite file that ran out (after 10 s),
  # with the text the writer was shown; the writer kept its document and saved it again.
  grep -h '死锁\|等待写入超时' "$work/$engine".*.err || true
  # Saves share what their lines name in the audits' locking order, so the server never has a
  # deadlock to end; one now is a fault (the program does not retry, the operator would see it).
  if grep -q 'deadlocks=[1-9]' <<<"$retries"; then
    echo "$engine: deadlocks between writers" >&2
    failed=1
  fi
  local report
  report=$("$drive" verify "$@" "$work/$engine".*.log) || failed=1
  echo "$report"
  "$admin" stock check "$@" || failed=1
  local expected=$((processes * count * 3))
  local stored
  stored=$(tail -n 1 <<<"$report" | grep -o '^单据 [0-9]*' | grep -o '[0-9]*')
  if [ "$stored" != "$expected" ]; then
    echo "$engine: $stored documents stored, $expected expected" >&2
    failed=1
  fi
  return $failed
}

status=0
prove sqlite "$work/shared.db" || status=1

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
  pg_db="lanhe_concurrency_$$"
  psql -q -h "$pg_host" -p "$pg_port" -U postgres -d postgres -c "create database $pg_db encoding 'UTF8' template template0" >/dev/null
  prove postgresql --postgres "Data Source=$pg_host;Port=$pg_port;Initial Catalog=$pg_db;User ID=postgres;" || status=1
fi

[ $status -eq 0 ] && echo "concurrency: every check passed" || echo "concurrency: FAILED" >&2
exit $status
