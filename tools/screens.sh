#!/usr/bin/env bash
# `make screens`: the twelve moments of tools/screens/tour.sim in Persian, drawn in the real window
# on a virtual X server at 1280x720 and at a phone's shape (844x390 points at 3 pixels a point,
# 2532x1170), written to docs/screens/16x9/ and docs/screens/phone/.
set -eu
BUILD=${BUILD:-build}
OUT=${OUT:-docs/screens}
game=$BUILD/apps/sangar/sangar
tour=$(dirname "$0")/screens/tour.sim
[ -x "$game" ] || { echo "screens: build the game first ($game is missing)"; exit 1; }
status=0
for shape in 16x9:1280x720 phone:2532x1170; do
  name=${shape%%:*}
  size=${shape#*:}
  work=$(mktemp -d)
  echo "screens: $name at $size"
  # A new save folder for each shape, so both show a new player's game.
  if ! SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${size}x24" "$game" --lang fa --screen "$size" \
      --server_url= --demo "$work" --tour "$tour" >"$work/tour.log" 2>&1; then
    grep -E "^error|^tour: cannot" "$work/tour.log" || tail -5 "$work/tour.log"
    status=1
  fi
  mkdir -p "$OUT/$name"
  rm -f "$OUT/$name"/*.png
  for png in "$work"/*.png; do
    [ -e "$png" ] || continue
    mv "$png" "$OUT/$name/"
  done
  echo "screens: $(ls "$OUT/$name" | wc -l) pictures in $OUT/$name"
  rm -rf "$work"
done
exit $status
