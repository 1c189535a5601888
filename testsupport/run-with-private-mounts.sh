#!/bin/sh
# run-with-private-mounts.sh <command>...
# Runs the command in a private mount namespace (unshare --mount), where it
# may mount small file systems without changing the machine, and tells it so
# with ZUNEL_PRIVATE_MOUNTS=1. Where no such namespace can be made (not root,
# a container without the capability), runs the command as it is, with
# ZUNEL_NO_PRIVATE_MOUNTS saying why, so that the rows that need one skip
# with the reason.
if why=$(unshare --mount -- true 2>&1); then
  exec unshare --mount -- env ZUNEL_PRIVATE_MOUNTS=1 "$@"
fi
exec env ZUNEL_NO_PRIVATE_MOUNTS="unshare --mount: ${why:-not allowed}" "$@"
