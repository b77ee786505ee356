#!/usr/bin/env bash
# Kills a writer with SIGKILL at random moments while it saves, audits and un-audits material
# receipts, issues and product receipts, on SQLite and on PostgreSQL (where the kill cuts the
# connection mid-transaction). After every kill: the SQLite file passes its integrity check, no
# document lacks its lines nor a line its document, every logged commit is stored as committed,
# and every stock, completed quantity and arrival equals its recomputation.
#
#   scripts/prove-crashes.sh [TRIALS]    kills per path and engine (default 5)
#
# The build and the PostgreSQL server: see scripts/prove-common.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

trials=${1:-5}
source scripts/prove-common.sh crashes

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

open_postgres
[ -z "$pg_connection" ] || prove postgresql "" --postgres "$pg_connection" || status=1

[ $status -eq 0 ] && echo "crashes: every check passed" || echo "crashes: FAILED" >&2
exit $status
