#!/usr/bin/env bash
# Kills the PostgreSQL server under one or two writers that save, audit and un-audit material
# receipts, issues and product receipts: by turns an immediate stop (no clean shut-down, crash
# recovery at the next start) and SIGKILL of the server process serving a writer (the server then
# ends every session and recovers by itself). Each writer must end by itself within moments,
# saying that the connection was lost, with its failure exit code. After the server is back:
# every logged commit is stored as committed (a commit whose answer was lost may or may not be),
# no document lacks its lines nor a line its document, every stock, completed quantity and
# arrival equals its recomputation, and a new writer works.
#
#   scripts/prove-server-kills.sh [TRIALS]    kills in all (default 6)
#
# The proof runs on a throwaway server of its own, never on the one named by LANHE_TEST_PG; see
# scripts/prove-common.sh for the build.
set -euo pipefail
cd "$(dirname "$0")/.."

trials=${1:-6}
source scripts/prove-common.sh serverkills

open_postgres own
if [ -z "$pg_connection" ]; then
  exit 0
fi
database=(--postgres "$pg_connection")
sql() {
  psql -qAt -h "$pg_host" -p "$pg_port" -U postgres -d postgres -c "$1"
}
"$admin" create "${database[@]}" >/dev/null
"$drive" prepare "${database[@]}"

# The words the writer's connection uses for a lost server.
lost_text='与数据库服务器的连接断开了'
# How long a writer may take to notice, and the server to come back.
patience=30

# Waits until every named writer log holds a commit, or a writer has ended.
await_commits() {
  local pid log
  for _ in $(seq 1 $((patience * 10))); do
    local waiting=0
    for log in "$@"; do
      grep -q '^[a-z]* [0-9]' "$log" 2>/dev/null || waiting=1
    done
    [ $waiting -eq 0 ] && return 0
    for pid in "${writers[@]}"; do
      kill -0 "$pid" 2>/dev/null || return 0
    done
    sleep 0.1
  done
}

# Kills the server process of one writer of the proof's database.
kill_backend() {
  local pid
  pid=$(sql "select pid from pg_stat_activity where datname='$pg_db' and backend_type='client backend' and pid<>pg_backend_pid() order by random() limit 1")
  [ -n "$pid" ] || { echo "no server process serves a writer" >&2; return 1; }
  kill -KILL "$pid"
}

# Waits until the server takes connections again after recovering by itself.
await_server() {
  for _ in $(seq 1 $((patience * 10))); do
    sql 'select 1' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "the server did not come back within $patience s" >&2
  return 1
}

declare -A kills=() clean=() paths=()
failed=0
for trial in $(seq 1 "$trials"); do
  kind=$([ $((trial % 2)) -eq 1 ] && echo stop || echo backend)
  count=$((1 + RANDOM % 2))
  writers=()
  logs=()
  for w in $(seq 1 "$count"); do
    log="$work/$trial.$w.log"
    logs+=("$log")
    "$drive" run --seed "$RANDOM$trial$w" --count 100000 --log "$log" "${database[@]}" 2>"$work/$trial.$w.err" &
    writers+=($!)
  done
  ok=1
  await_commits "${logs[@]}"
  sleep "0.$(printf '%03d' $((RANDOM % 400)))"
  if [ $kind = stop ]; then
    scripts/start-test-postgres.sh --crash "${server[0]}" || ok=0
  else
    kill_backend || ok=0
  fi

  # Every writer ends by itself, with its failure code and the lost connection in its words.
  for w in $(seq 1 "$count"); do
    pid=${writers[$((w - 1))]}
    for _ in $(seq 1 $((patience * 10))); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
      echo "trial $trial ($kind): writer $w still runs $patience s after the kill" >&2
      kill -KILL "$pid"
      ok=0
    fi
    status=0
    wait "$pid" 2>/dev/null || status=$?
    err="$work/$trial.$w.err"
    if [ $status -ne 3 ]; then
      echo "trial $trial ($kind): writer $w ended with $status, not the failure code 3:" >&2
      tail -n 5 "$err" >&2
      ok=0
    elif ! grep -q "$lost_text" "$err"; then
      echo "trial $trial ($kind): writer $w did not say that the connection was lost:" >&2
      tail -n 5 "$err" >&2
      ok=0
    fi
    path=$(tail -n 1 "${logs[$((w - 1))]}" | sed -n 's/^begin //p')
    path=${path:-between}
    paths[$path]=$((${paths[$path]:-0} + 1))
  done

  if [ $kind = stop ]; then
    scripts/start-test-postgres.sh --restart "${server[0]}" || { echo "trial $trial: the server did not start again" >&2; exit 1; }
  fi
  await_server || exit 1

  "$drive" verify "${database[@]}" --killed "$work"/*.log >"$work/verify.out" || { cat "$work/verify.out" >&2; ok=0; }
  "$admin" stock check "${database[@]}" >/dev/null || { echo "trial $trial ($kind): stock check failed" >&2; ok=0; }
  "$drive" run --seed "$RANDOM$trial" --count 2 --log "$work/$trial.after.log" "${database[@]}" 2>"$work/after.err" \
    || { echo "trial $trial ($kind): a new writer failed:" >&2; tail -n 5 "$work/after.err" >&2; ok=0; }

  kills[$kind]=$((${kills[$kind]:-0} + 1))
  clean[$kind]=$((${clean[$kind]:-0} + ok))
  [ $ok -eq 1 ] || failed=1
done

summary=""
for kind in stop backend; do
  [ -z "${kills[$kind]:-}" ] || summary+=" $kind ${clean[$kind]}/${kills[$kind]} clean;"
done
writing=""
for path in save audit unaudit between; do
  [ -z "${paths[$path]:-}" ] || writing+=" $path ${paths[$path]},"
done
echo "server kills: $trials kills,$summary writers were in:${writing%,}. $(tail -n 1 "$work/verify.out")"
[ $failed -eq 0 ] && echo "server kills: every check passed" || echo "server kills: FAILED" >&2
exit $failed
