#!/bin/sh
# dos-image.sh <DOS program> -- <command>...
# Makes a disc image holding the DOS program as ORU's DOS setup, mounts it
# with fuseiso and runs the command with ZUNEL_DOS_IMAGE naming the mount
# point; no drive letter leads to it. Meant to run inside `unshare --mount`.
# Ends with status 77 (a skip) when the image cannot be made or mounted.
set -eu
program=$1
shift 2
for tool in fuseiso fusermount xorriso; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "dos-image.sh: $tool is not installed (scripts/bootstrap installs it)" >&2
    exit 77
  fi
done
if [ ! -c /dev/fuse ]; then
  echo "dos-image.sh: /dev/fuse is missing: this machine mounts no FUSE file system" >&2
  exit 77
fi
work=$(mktemp -d)
trap 'fusermount -u "$work/cd" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/disc/PROGRAMAS/ORU/ORU_DOS" "$work/cd"
cp "$program" "$work/disc/PROGRAMAS/ORU/ORU_DOS/INSTALAR.EXE"
xorriso -as mkisofs -quiet -R -V ZUNEL_CD -o "$work/zunel.iso" "$work/disc" 2>/dev/null
fuseiso "$work/zunel.iso" "$work/cd"
status=0
ZUNEL_DOS_IMAGE=$(cd "$work/cd" && pwd -P) "$@" || status=$?
exit "$status"
