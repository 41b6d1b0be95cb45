#!/usr/bin/env bash
# A throwaway PostgreSQL 15 cluster for the server's load test: made in a folder, listening only
# on a socket there, with PostgreSQL's durable defaults (fsync and synchronous commit on), so an
# acknowledged increment is on disk as it would be in production. As root the cluster runs as the
# postgres user, since PostgreSQL refuses to run as root.
#   tools/pg_cluster.sh start DIR     prints the URL of its empty database "sangar"
#   tools/pg_cluster.sh stop DIR      stops it and removes DIR
set -euo pipefail
PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
port=55433
as_db() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "${1:-}" in
  start)
    dir=$2
    [ -x "$PGBIN/initdb" ] || { echo "pg_cluster: no PostgreSQL 15 in $PGBIN" >&2; exit 1; }
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    as_db "$PGBIN/initdb" -D "$dir/data" -U postgres -A trust >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
    as_db "$PGBIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
      -o "-p $port -k $dir -c listen_addresses= -c max_connections=300" start >/dev/null ||
      { cat "$dir/server.log" >&2; exit 1; }
    as_db "$PGBIN/createdb" -h "$dir" -p "$port" -U postgres sangar
    echo "postgresql://postgres@/sangar?host=$dir&port=$port"
    ;;
  stop)
    dir=$2
    as_db "$PGBIN/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
  *)
    echo "usage: tools/pg_cluster.sh start DIR | stop DIR" >&2
    exit 2
    ;;
esac
