#!/bin/sh
# start <state folder> [screen]: runs Xvfb on a free display with a screen of that size (640x480x24
# unless given); the display number and the server's process id go into the folder.
# stop <state folder>: ends that server by its process id.
# run <state folder> <program> [<args>...]: runs the program on xcb against that server.
set -e
dir=$2
case $1 in
start)
  mkdir -p "$dir"
  rm -f "$dir/display"
  Xvfb -displayfd 3 -screen 0 "${3:-640x480x24}" -br -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
  echo $! >"$dir/pid"
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && exit 0
    sleep 0.1
  done
  echo "Xvfb did not start" >&2
  kill "$(cat "$dir/pid")"
  exit 1
  ;;
stop)
  kill "$(cat "$dir/pid")"
  ;;
run)
  shift 2
  DISPLAY=:$(cat "$dir/display") QT_QPA_PLATFORM=xcb exec "$@"
  ;;
esac
