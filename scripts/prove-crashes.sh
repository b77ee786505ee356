#!/usr/bin/env bash
# Kills writers with SIGKILL at random moments, on SQLite and on PostgreSQL (where the kill cuts
# the connection mid-transaction), and checks after every kill what the killed path promises.
#
# The documents: a writer saves, audits and un-audits material receipts, issues and product
# receipts and is killed inside one of the three. After every kill: the SQLite file passes its
# integrity check, no document lacks its lines nor a line its document, every logged commit is
# stored as committed, and every stock, completed quantity and arrival equals its recomputation.
#
# The other writing paths, each through its logic class, rehearsed once and then killed within
# the rehearsal's time: a new database (a new file, an empty file filled in place, an empty
# server database), the spreadsheet import of materials from a workbook, the batch update of one
# field over thousands of materials, the backup, and clearing the documents or everything. After
# every kill, besides the integrity of the file, whole documents and the stock check:
#   create      the database is complete and `lanhe-admin check` accepts it, or there is nothing
#               at the name (no file, the empty file or database it was); creating it again works
#   import      every row of the workbook is stored, or none
#   batch       every selected material holds the new value or every one the old, the others
#               their own
#   backup      the source is as it was; the target is absent or a backup that the restore
#               accepts and that holds what the source holds; no pg_dump outlives the writer
#   clear, clear-all
#               the data is as it was, or cleared as the mode clears it with every stock kept
# Each line of the summary counts the kills per path that left everything clean, and where they
# landed: during the write, or after it returned (the kill comes within the rehearsal's time).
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

# The databases the other paths use besides the proof's own, dropped when the script ends.
made=()
drop_made() {
  for name in "${made[@]}"; do
    pg_sql "drop database if exists $name"
  done
}
trap 'drop_made; cleanup' EXIT
pg_sql() {
  psql -q -h "$pg_host" -p "$pg_port" -U postgres -d postgres -c "$1" >/dev/null 2>&1
}

# Sets `at` to how the tools are told database $1 of the engine being proved ($pg empty for
# SQLite): a file in the scratch folder, or a database of the server.
name_db() {
  if [ -z "$pg" ]; then
    at=("$work/$1.db")
  else
    at=(--postgres "${pg_connection/Initial Catalog=$pg_db;/Initial Catalog=${pg_db}_$1;}")
  fi
}

# Database $1 made new and empty, or made a copy of database $2.
fresh_db() {
  if [ -z "$pg" ]; then
    rm -f "$work/$1".db{,-journal,-wal,-shm}
    if [ -n "${2:-}" ]; then
      cp "$work/$2.db" "$work/$1.db"
      [ ! -e "$work/$2.db-wal" ] || cp "$work/$2.db-wal" "$work/$1.db-wal"
    fi
  else
    pg_sql "drop database if exists ${pg_db}_$1"
    pg_sql "create database ${pg_db}_$1 $([ -z "${2:-}" ] && echo "encoding 'UTF8' template template0" || echo "template ${pg_db}_$2")"
    made+=("${pg_db}_$1")
  fi
}

# Whether a pg_dump whose command line holds $1 runs on: neither exiting nor with a SIGKILL
# pending, as one the writer's death is killing is.
dump_lives_on() {
  local pid
  for pid in $(pgrep -f -- "$1"); do
    local flags masks dying=0
    # The kernel's flags (the ninth field; 0x4 exiting) and the pending signals (0x100 SIGKILL).
    flags=$(awk '{print $9}' "/proc/$pid/stat" 2>/dev/null) || continue
    masks=$(awk '/^(SigPnd|ShdPnd):/ {printf "%s ", $2}' "/proc/$pid/status" 2>/dev/null) || continue
    [ -n "$flags" ] && [ -n "$masks" ] || continue
    (( (flags & 0x4) == 0 )) || dying=1
    for mask in $masks; do
      (( (0x$mask & 0x100) == 0 )) || dying=1
    done
    [ $dying -eq 1 ] || return 0
  done
  return 1
}

# The other writing paths on one engine: $1 names it, $2 is empty for SQLite.
prove_paths() {
  local engine=$1
  pg=$2
  declare -A kills=() clean=() during=()
  local failed=0 trial=0
  fresh_db paths
  name_db paths
  "$admin" create "${at[@]}" >/dev/null
  "$drive" prepare --materials 1200 "${at[@]}"
  "$drive" run --count 10 --log "$work/$engine.documents.log" "${at[@]}" 2>/dev/null
  fresh_db template paths
  fresh_db scratch
  local scratch=$([ -z "$pg" ] && echo "$work/scratch.db" || echo "${pg_db}_scratch")
  for path in create import batch backup clear clear-all; do
    for t in $(seq 1 "$trials"); do
      trial=$((trial + 1))
      local log="$work/$engine.$path.$t.log" options=() ok=1 rc=0
      case $path in
        create)
          fresh_db new
          # Every other file is an empty one, which the creation fills in place.
          [ -n "$pg" ] || [ $((t % 2)) -eq 1 ] || : >"$work/new.db"
          name_db new ;;
        clear | clear-all)
          fresh_db cleared template
          name_db cleared ;;
        backup)
          options=(--target "$work/$engine.$t.backup")
          name_db paths ;;
        *) name_db paths ;;
      esac
      "$drive" kill "$path" --seed "$RANDOM$t" --rows 1000 "${options[@]}" --log "$log" "${at[@]}" 2>"$work/$engine.err" &
      wait $! 2>/dev/null || rc=$?
      [ $rc -eq 137 ] || { echo "$engine $path trial $t: the writer ended with $rc, not killed: $(cat "$work/$engine.err")" >&2; ok=0; }
      local where
      where=$(tail -n 1 "$log" | sed -n 's/^done .*/after/p; s/^begin .*/during/p')
      where=${where:-before}
      # At once: a dump that outlived the writer may finish in a moment.
      if [ "$path" = backup ] && [ -n "$pg" ] && dump_lives_on "--file=$work/$engine.$t.backup.partial"; then
        echo "$engine backup trial $t ($where): pg_dump runs on after the writer was killed" >&2
        ok=0
      fi
      if [ "$path" = create ]; then
        if ! "$admin" check "${at[@]}" >/dev/null 2>&1; then
          # Not complete: then nothing may be at the name but what was there, and it takes a new database.
          if [ -z "$pg" ] && [ $((t % 2)) -eq 1 ] && [ -e "$work/new.db" ]; then
            echo "$engine create trial $t ($where): an incomplete file is left under the name" >&2
            ok=0
          fi
          "$admin" create "${at[@]}" >/dev/null 2>"$work/$engine.err" && "$admin" check "${at[@]}" >/dev/null 2>&1 ||
            { echo "$engine create trial $t ($where): creating again failed: $(cat "$work/$engine.err")" >&2; ok=0; }
        fi
      fi
      if [ -z "$pg" ]; then
        local integrity
        integrity=$(sqlite3 "${at[0]}" 'pragma integrity_check' 2>&1)
        [ "$integrity" = ok ] || { echo "$engine $path trial $t ($where): integrity_check: $integrity" >&2; ok=0; }
      fi
      if [ "$path" != create ]; then
        [ "$path" != backup ] || options+=(--scratch "$scratch")
        "$drive" check "$path" --log "$log" "${options[@]}" "${at[@]}" >"$work/check.out" 2>&1 ||
          { echo "$engine $path trial $t ($where):" >&2; cat "$work/check.out" >&2; ok=0; }
        "$admin" stock check "${at[@]}" >/dev/null || { echo "$engine $path trial $t ($where): stock check failed" >&2; ok=0; }
      fi
      kills[$path]=$((${kills[$path]:-0} + 1))
      clean[$path]=$((${clean[$path]:-0} + ok))
      [ "$where" != during ] || during[$path]=$((${during[$path]:-0} + 1))
      [ $ok -eq 1 ] || failed=1
    done
  done
  local summary=""
  for path in create import batch backup clear clear-all; do
    summary+=" $path ${clean[$path]}/${kills[$path]} clean (${during[$path]:-0} during);"
  done
  echo "$engine paths: $trial kills,$summary"
  return $failed
}

status=0
pg=""
prove sqlite "$work/crash.db" "$work/crash.db" || status=1
prove_paths sqlite "" || status=1

open_postgres
if [ -n "$pg_connection" ]; then
  prove postgresql "" --postgres "$pg_connection" || status=1
  prove_paths postgresql "$pg_connection" || status=1
fi

[ $status -eq 0 ] && echo "crashes: every check passed" || echo "crashes: FAILED" >&2
exit $status
