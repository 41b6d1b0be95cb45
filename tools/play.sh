#!/usr/bin/env bash
# `make play`: starts our server on this machine (a free port, its own database with demo
# content), then the game against it, and stops exactly that server when the game ends. Without
# a display the game plays its scripted first session in a virtual window. If the server does
# not come up, the game still starts: it says it cannot reach the server and loses nothing.
set -u
BUILD=${BUILD:-build}
PLAY=${PLAY:-$BUILD/play}
DEMO=${DEMO:-$BUILD/demo}
game=$BUILD/apps/sangar/sangar
server=$BUILD/server/sangar-server
mkdir -p "$PLAY"
rm -f "$PLAY/port"

args=()
if [ -x "$server" ]; then
  "$server" --listen 127.0.0.1:0 --port-file "$PLAY/port" --db "sqlite:$PLAY/server.db" --seed-demo \
    >>"$PLAY/server.log" 2>&1 &
  pid=$!
  trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
  port=
  for _ in $(seq 50); do
    if [ -s "$PLAY/port" ]; then
      port=$(cat "$PLAY/port")
      curl -sf "http://127.0.0.1:$port/healthz" >/dev/null 2>&1 && break
      port=
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -n "$port" ]; then
    echo "server: http://127.0.0.1:$port/ (log in $PLAY/server.log)"
    args+=("--server_url=http://127.0.0.1:$port/")
  else
    echo "server did not start (see $PLAY/server.log); playing without it"
  fi
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$game" "${args[@]}"
else
  echo "no display: a scripted first session in a virtual window"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$game" "${args[@]}" --demo "$DEMO" 2>"$DEMO.log" \
    || { cat "$DEMO.log"; exit 1; }
fi
