#!/bin/sh
# run-hiding.sh <path>... [<from>=<to>]... -- <command>...
# Hides each existing path (a file under the null device, a folder under an
# empty tmpfs) and shows each <from> at <to> as well, then runs the command.
# Ends with status 77 (a skip) when something to show is not there.
# Meant to run inside `unshare --mount`, so that the hiding stays in this
# private mount namespace and the machine itself is not changed.
set -eu
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
  case "$1" in
    *=*)
      from=${1%%=*}
      to=${1#*=}
      if [ ! -e "$from" ] || [ ! -e "$to" ]; then
        echo "run-hiding.sh: $from or $to is not on this machine" >&2
        exit 77
      fi
      mount --bind "$from" "$to"
      ;;
    *)
      if [ -d "$1" ]; then
        mount -t tmpfs -o ro,size=4k none "$1"
      elif [ -e "$1" ]; then
        mount --bind /dev/null "$1"
      fi
      ;;
  esac
  shift
done
shift
exec "$@"
