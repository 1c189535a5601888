#!/bin/sh
# run-hiding.sh <path>... -- <command>...
# Hides each existing path under the null device, then runs the command.
# Meant to run inside `unshare --mount`, so that the hiding stays in this
# private mount namespace and the machine itself is not changed.
set -eu
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
  if [ -e "$1" ]; then
    mount --bind /dev/null "$1"
  fi
  shift
done
shift
exec "$@"
