#!/usr/bin/env bash
# Runs the PostgreSQL store's tests against a throwaway PostgreSQL 15 cluster: made in a
# temporary folder, listening only on a socket there, stopped and removed on exit. As root (CI)
# the cluster runs as the postgres user, since PostgreSQL refuses to run as root.
# Usage: tools/pg_test.sh [gtest options]; BUILD names the build folder (build by default).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
tests="$BUILD/server/pgstore/sangar_pg_tests"
[ -x "$tests" ] || { echo "pg_test: $tests is not built (run make build first)" >&2; exit 1; }
[ -x "$PGBIN/initdb" ] || { echo "pg_test: no PostgreSQL 15 in $PGBIN (tools/deps.sh installs it)" >&2; exit 1; }

dir=$(mktemp -d "${TMPDIR:-/tmp}/sangar-pg.XXXXXX")
port=55432
as_db() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
stop() {
  as_db "$PGBIN/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT
[ "$(id -u)" -eq 0 ] && chown postgres "$dir"

as_db "$PGBIN/initdb" -D "$dir/data" -U postgres -A trust --no-sync >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log" >&2; exit 1; }
# A throwaway cluster: no fsync, no TCP, its socket in the temporary folder.
as_db "$PGBIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
  -o "-p $port -k $dir -c listen_addresses= -c fsync=off -c max_connections=200" start >/dev/null ||
  { cat "$dir/server.log" >&2; exit 1; }
as_db "$PGBIN/createdb" -h "$dir" -p "$port" -U postgres sangar_test

echo "pg_test: PostgreSQL 15 on $dir, port $port"
SANGAR_PG_URL="postgresql://postgres@/sangar_test?host=$dir&port=$port" "$tests" "$@"

# The store contract the server's own tests hold SQLite to, on PostgreSQL: each test on a new
# database, as the contract fills the one it is given.
contract="$BUILD/tests/server/sangar_server_tests"
if [ -x "$contract" ] && [ $# -eq 0 ]; then
  n=0
  for t in $(SANGAR_PG_URL=listing "$contract" --gtest_list_tests --gtest_filter='*StoreContract*postgresql*' |
             awk '/^[^ ]/{suite=$1} /^  /{print suite $1}'); do
    n=$((n + 1))
    as_db "$PGBIN/createdb" -h "$dir" -p "$port" -U postgres "sangar_contract_$n"
    SANGAR_PG_URL="postgresql://postgres@/sangar_contract_$n?host=$dir&port=$port" \
      "$contract" --gtest_filter="$t" --gtest_brief=1 >"$dir/contract.log" 2>&1 ||
      { cat "$dir/contract.log" >&2; echo "pg_test: store contract $t failed on PostgreSQL" >&2; exit 1; }
  done
  echo "pg_test: the store contract held on PostgreSQL ($n tests)"
fi
