#!/bin/sh
# fuseiso-disc.sh <test program> [<test function>...]
# Makes a disc image with xorriso, mounts it with fuseiso in a private mount
# namespace and runs the test there with ZUNEL_FUSEISO_DISC naming the mount
# point. Where that cannot be done, runs the test with ZUNEL_FUSEISO_MISSING
# saying why, so that it skips with the reason.
set -eu

# The reason the test skips with.
skip() {
  ZUNEL_FUSEISO_MISSING="$1"
  export ZUNEL_FUSEISO_MISSING
}

if [ "${ZUNEL_FUSEISO_INSIDE:-}" != 1 ]; then
  for tool in fuseiso fusermount xorriso unshare; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      skip "$tool is not installed (scripts/bootstrap installs it)"
      exec "$@"
    fi
  done
  if [ ! -c /dev/fuse ]; then
    skip "/dev/fuse is missing: this machine mounts no FUSE file system"
    exec "$@"
  fi
  if ! unshare --mount true 2>/dev/null; then
    skip "no private mount namespace can be made here (unshare --mount needs root)"
    exec "$@"
  fi
  ZUNEL_FUSEISO_INSIDE=1 exec unshare --mount --propagation private sh "$0" "$@"
fi

work=$(mktemp -d)
trap 'fusermount -u "$work/cd" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/disc/PROGRAMAS/ORU/WINORU" "$work/disc/PROGRAMAS/LUCORA/LUC_WIN" "$work/cd"
printf 'MZ' >"$work/disc/PROGRAMAS/ORU/WINORU/SETUP.EXE"
# A native program without execute permission: FUSE's access() lets it
# pass, the kernel's exec does not.
printf '#!/bin/sh\n' >"$work/disc/PROGRAMAS/LUCORA/LUC_WIN/SETUP.EXE"
chmod 644 "$work/disc/PROGRAMAS/LUCORA/LUC_WIN/SETUP.EXE"
# Rock Ridge keeps the files' modes.
xorriso -as mkisofs -quiet -R -V ZUNEL -o "$work/zunel.iso" "$work/disc" 2>/dev/null
fuseiso "$work/zunel.iso" "$work/cd"
status=0
ZUNEL_FUSEISO_DISC=$(cd "$work/cd" && pwd -P) "$@" || status=$?
exit "$status"
