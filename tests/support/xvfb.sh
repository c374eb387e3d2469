#!/bin/sh
# start <state folder> [screen] [window manager]: runs Xvfb on a free display with a screen of that
# size (640x480x24 unless given), and the window manager on it when one is named; the display
# number and the process ids go into the folder.
# stop <state folder>: ends the window manager and the server by their process ids.
# run <state folder> <program> [<args>...]: runs the program on xcb against that server.
set -e
dir=$2
case $1 in
start)
  mkdir -p "$dir"
  rm -f "$dir/display"
  Xvfb -displayfd 3 -screen 0 "${3:-640x480x24}" -br -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
  echo $! >"$dir/pid"
  rm -f "$dir/wmpid"
  for _ in $(seq 100); do
    if [ -s "$dir/display" ]; then
      [ -z "$4" ] && exit 0
      # Whatever it keeps goes into the folder.
      mkdir -p "$dir/wmhome"
      env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$dir/wmhome" \
        DISPLAY=:$(cat "$dir/display") "$4" >"$dir/wmlog" 2>&1 &
      echo $! >"$dir/wmpid"
      exit 0
    fi
    sleep 0.1
  done
  echo "Xvfb did not start" >&2
  kill "$(cat "$dir/pid")"
  exit 1
  ;;
stop)
  [ -s "$dir/wmpid" ] && kill "$(cat "$dir/wmpid")"
  kill "$(cat "$dir/pid")"
  ;;
run)
  shift 2
  DISPLAY=:$(cat "$dir/display") QT_QPA_PLATFORM=xcb exec "$@"
  ;;
esac
