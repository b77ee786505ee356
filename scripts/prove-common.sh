# What the proofs share, sourced by scripts/prove-*.sh after `cd` to the checkout with the proof's
# name as $1: the tools of the build, a scratch folder, a PostgreSQL database to prove on, and
# their removal when the script ends.
#
# LANHE_BUILD_DIR names the build (default build). LANHE_TEST_PG=host:port names a PostgreSQL
# server whose user postgres may create databases; without it a throwaway server is started, or
# PostgreSQL is skipped where none is installed (unless LANHE_TEST_REQUIRE_PG is set).
build=${LANHE_BUILD_DIR:-build}
admin=$build/tools/lanhe-admin/lanhe-admin
drive=$build/tools/lanhe-drive/lanhe-drive
work=$(mktemp -d "/tmp/lanhe-$1.XXXXXX")
proof_name=$1
server=()
pg_db=""
pg_connection=""
cleanup() {
  if [ -n "$pg_db" ]; then
    psql -q -h "$pg_host" -p "$pg_port" -U postgres -d postgres -c "drop database if exists $pg_db" >/dev/null 2>&1 || true
  fi
  [ ${#server[@]} -eq 0 ] || scripts/start-test-postgres.sh --stop "${server[0]}"
  rm -rf "$work"
}
trap cleanup EXIT

# Sets pg_connection to a new, empty database's connection string, or leaves it empty (saying
# so) where there is no server to prove on. With `own`, on a throwaway server of its own in any
# case (one the proof may kill; server[0] names its folder), writing through to the disk.
open_postgres() {
  if [ -n "${LANHE_TEST_PG:-}" ] && [ "${1:-}" != own ]; then
    pg_host=${LANHE_TEST_PG%:*}
    pg_port=${LANHE_TEST_PG##*:}
  elif [ -n "${LANHE_TEST_REQUIRE_PG:-}" ] || ls -d /usr/lib/postgresql/*/bin >/dev/null 2>&1; then
    mapfile -t server < <(LANHE_PG_OPTIONS="${1:+-c fsync=on}" scripts/start-test-postgres.sh)
    pg_host=127.0.0.1
    pg_port=${server[1]}
  else
    echo "postgresql: skipped (no LANHE_TEST_PG and no server installed here)"
    return 0
  fi
  pg_db="lanhe_${proof_name}_$$"
  psql -q -h "$pg_host" -p "$pg_port" -U postgres -d postgres -c "create database $pg_db encoding 'UTF8' template template0" >/dev/null
  pg_connection="Data Source=$pg_host;Port=$pg_port;Initial Catalog=$pg_db;User ID=postgres;"
}
