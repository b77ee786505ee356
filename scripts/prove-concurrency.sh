#!/usr/bin/env bash
# Four writer processes save, audit and un-audit material receipts, issues and product receipts
# on the same few materials and orders at once, on PostgreSQL and on one SQLite file; then every
# committed document must be stored as last committed, every number distinct, and every stock,
# completed quantity and arrival equal to its recomputation.
#
#   scripts/prove-concurrency.sh [N]     N documents of each kind per process (default 25)
#
# The build and the PostgreSQL server: see scripts/prove-common.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

count=${1:-25}
processes=4
source scripts/prove-common.sh concurrency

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

open_postgres
[ -z "$pg_connection" ] || prove postgresql --postgres "$pg_connection" || status=1

[ $status -eq 0 ] && echo "concurrency: every check passed" || echo "concurrency: FAILED" >&2
exit $status
