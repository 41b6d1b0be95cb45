#!/usr/bin/env bash
# The real programs end to end: our server on a free local port with the demo content, the
# scripted runner playing the hub against it (a sign-up through the league panel included), then
# what anyone can check from outside: the password is stored only as its hash and appears in no
# file, parallel task views are all counted, and a score upload without the session token is
# refused without touching the board.
# Usage: e2e_play.sh SERVER SIM   (the sangar-server and sangar-sim programs)
set -u
server=$1
sim=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/sangar-e2e-XXXXXX")
pid=
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then
    echo "ok:   $1"
  else
    echo "FAIL: $1: expected '$2', got '$3'"
    failures=$((failures + 1))
  fi
}

for tool in curl sqlite3; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/deps.sh installs it)"; exit 1; }
done

# All clients here are 127.0.0.1, so the per-address limits are opened wide enough for the
# thousand task views below, and the board is built afresh for every read so a change would show
# at once; everything else is the server's default.
"$server" --listen 127.0.0.1:0 --port-file "$work/port" --db "sqlite:$work/server.db" --seed-demo \
  --limit_view_ip 5000/3600 --limit_reads_ip 1000/60 --rank_cache_ms 0 >"$work/server.log" 2>&1 &
pid=$!
port=
for _ in $(seq 100); do
  if [ -s "$work/port" ]; then
    port=$(cat "$work/port")
    curl -sf "http://127.0.0.1:$port/healthz" >/dev/null 2>&1 && break
    port=
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "FAIL: the server did not come up"
  cat "$work/server.log"
  exit 1
fi
url="http://127.0.0.1:$port/"
echo "server: $url"

post() {  # post SCRIPT FORM: the answer's body
  curl -s -X POST --data "$2" "$url$1"
}
tasks_done() {
  post GetAllTasksOnZimo.php 'id=1000' | sed -n 's/.*"arrTask_number_done,0":\([0-9]*\).*/\1/p'
}

# The hub in the runner, with the sign-up.
mkdir -p "$work/data"
"$sim" --data "$work/data" "--server_url=$url" "$here/hub_online.sim" >"$work/sim.out" 2>"$work/sim.err"
check "runner script exit status" 0 $?
if diff -u "$here/hub_online.sim.out" "$work/sim.out" >"$work/sim.diff"; then
  echo "ok:   runner output as expected"
else
  echo "FAIL: runner output differs:"
  cat "$work/sim.diff" "$work/sim.err"
  failures=$((failures + 1))
fi
check "saved UserName" "UserName = ali" "$(grep '^UserName' "$work/sim.out")"

# The password at rest: only its hash, and nowhere in the database, its log, the server's log or
# the game's.
check "stored password hash" '$argon2id$' \
  "$(sqlite3 "$work/server.db" "select substr(pass_hash,1,10) from users where name='ali'")"
found=$(grep -l -a -F 'pw-secret-9' "$work"/server.db* "$work/server.log" "$work"/sim.* 2>/dev/null)
check "password in no file" "" "$found"

# Parallel task views: every one counted.
before=$(tasks_done)
loops=()
for i in $(seq 20); do
  (for _ in $(seq 50); do
     curl -s -o /dev/null -w '%{http_code}\n' -X POST --data 'id=1000' "${url}UpadeTaskOnZimo.php"
   done >"$work/views.$i") &
  loops+=($!)
done
wait "${loops[@]}"
after=$(tasks_done)
check "task views answered 200" 1000 "$(cat "$work"/views.* | grep -c '^200$')"
check "task count raised by" 1000 $((after - before))

# A forged score upload: refused, and the board stays as it was.
board=$(post ZimoGetUsersRanks.php 'id=1')
status=$(curl -s -o /dev/null -w '%{http_code}' -X POST -d 'Name=ali&Score=999999' "${url}ZimoUpdateRanks.php?")
check "forged upload status" 401 "$status"
check "board after the forged upload" "$board" "$(post ZimoGetUsersRanks.php 'id=1')"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; the end of the server log:"
  tail -n 20 "$work/server.log"
  exit 1
fi
echo "all checks passed"
