#!/bin/sh
# cleanrun_tmp.sh <source> <build>: runs a test program through tools/run-tests with a temporary
# folder of its own, which must be as empty afterwards as
# before: nothing of the run's session bus, dconf, accessibility or Qt runtime folders is left.
set -e
source=$1
build=$2
watched=$(mktemp -d)
log=$watched.log
trap 'rm -rf "$watched" "$log"' EXIT
# The run makes its own runtime folder, as on a machine where none is set.
TMPDIR=$watched XDG_RUNTIME_DIR= "$source/tools/run-tests" "$build" 2 \
  -R '^platform_tests\.whole$' >"$log" 2>&1 || { cat "$log"; exit 1; }
left=$(ls -A "$watched")
if [ -n "$left" ]; then
  echo "The test run left in the temporary folder:"
  ls -lAR "$watched"
  exit 1
fi
