#!/usr/bin/env bash
# Starts a throwaway PostgreSQL server on 127.0.0.1 in a new folder and prints two lines:
# the folder and the port. Stop it with: scripts/start-test-postgres.sh --stop FOLDER
# LANHE_PG_OPTIONS adds server options (e.g. "-c fsync=on"; tests run without fsync).
#   --crash FOLDER     stops it at once, without a clean shut-down (the next start recovers)
#   --restart FOLDER   starts it again on its port with its options
set -euo pipefail

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$bin" ] || { echo "PostgreSQL server binaries not found" >&2; exit 1; }

as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "${1:-}" in
  --stop)
    as_postgres "$bin/pg_ctl" -D "$2/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$2"
    exit 0 ;;
  --crash)
    as_postgres "$bin/pg_ctl" -D "$2/data" -m immediate -w stop >/dev/null
    exit 0 ;;
  --restart)
    as_postgres "$bin/pg_ctl" -D "$2/data" -l "$2/server.log" -w -t 60 -o "$(cat "$2/options")" start >/dev/null
    exit 0 ;;
esac

folder=$(mktemp -d /tmp/lanhe-pg.XXXXXX)
chmod 755 "$folder"
if [ "$(id -u)" -eq 0 ]; then
  chown postgres:postgres "$folder"
fi
as_postgres "$bin/initdb" -D "$folder/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log" 2>&1
# A randomly chosen port may be taken by another server on this machine: try a few.
for attempt in 1 2 3 4 5 6; do
  port=${LANHE_PG_PORT:-$(( 20000 + RANDOM % 20000 ))}
  echo "-p $port -c listen_addresses=127.0.0.1 -k $folder -c fsync=off -c max_connections=200 ${LANHE_PG_OPTIONS:-}" >"$folder/options"
  if as_postgres "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 -o "$(cat "$folder/options")" start >/dev/null; then
    echo "$folder"
    echo "$port"
    exit 0
  fi
  [ -z "${LANHE_PG_PORT:-}" ] || break
done
echo "PostgreSQL could not be started; its log:" >&2
tail -n 20 "$folder/server.log" >&2 || true
rm -rf "$folder"
exit 1
