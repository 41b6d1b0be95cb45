#!/usr/bin/env bash
# `make play` finds the game and the server by their paths in the build folder; a path that does
# not name the built program would make it play without a server and say only that it did not
# start. Usage: play_paths.sh SOURCE_DIR BUILD_DIR
set -u
play=$1/tools/play.sh
BUILD=$2
status=0
for name in game server; do
  line=$(grep -E "^$name=" "$play") || { echo "FAIL: $play sets no $name"; exit 1; }
  path=${line#*=}
  path=${path//\$BUILD/$BUILD}
  if [ -x "$path" ]; then
    echo "ok:   $name: $path"
  else
    echo "FAIL: $name: $path is not a built program"
    status=1
  fi
done
exit $status
