#!/usr/bin/env bash
# Starts a throwaway PostgreSQL server on 127.0.0.1 in a new folder and prints two lines:
# the folder and the port. Stop it with: scripts/start-test-postgres.sh --stop FOLDER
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

if [ "${1:-}" = "--stop" ]; then
  as_postgres "$bin/pg_ctl" -D "$2/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$2"
  exit 0
fi

folder=$(mktemp -d /tmp/lanhe-pg.XXXXXX)
chmod 755 "$folder"
if [ "$(id -u)" -eq 0 ]; then
  chown postgres:postgres "$folder"
fi
port=${LANHE_PG_PORT:-$(( 20000 + RANDOM % 20000 ))}
as_postgres "$bin/initdb" -D "$folder/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log" 2>&1
as_postgres "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w \
  -o "-p $port -c listen_addresses=127.0.0.1 -k $folder -c fsync=off -c max_connections=200" start >/dev/null
echo "$folder"
echo "$port"
