#!/usr/bin/env bash
# A by-hand check, not part of ctest (it downloads a Debian system and needs root): builds a clean
# Debian 12 with debootstrap in a temporary folder, installs the .deb there with apt (so its
# dependencies must be complete), starts the game the way its desktop entry does, headless for a
# second and in a window on the DISPLAY given for a screenshot, and says what it saw.
#   tests/package/chroot_check.sh <the .deb> <X display, e.g. :105> [screenshot.png]
set -euo pipefail
DEB=$(realpath "$1") DISPLAY_NAME=$2 SHOT=${3:-chroot_shot.png}
command -v debootstrap >/dev/null || { echo "needs debootstrap (apt-get install debootstrap)" >&2; exit 2; }
ROOT=$(mktemp -d /tmp/deb-chroot.XXXXXX)
cleanup() {
    umount "$ROOT/tmp/.X11-unix" 2>/dev/null || true
    umount "$ROOT/proc" 2>/dev/null || true
    rm -rf --one-file-system "$ROOT"
}
trap cleanup EXIT
debootstrap --variant=minbase bookworm "$ROOT" http://deb.debian.org/debian >/dev/null
mount -t proc proc "$ROOT/proc"
mkdir -p "$ROOT/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$ROOT/tmp/.X11-unix"
cp "$DEB" "$ROOT/root/game.deb"
chroot "$ROOT" /bin/bash -c "apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -q /root/game.deb >/dev/null"
# the package's own entry (its recommends may bring others)
entry=$ROOT/$(dpkg-deb -c "$DEB" | grep -o '\./usr/share/applications/[^ ]*\.desktop$')
exec_line=$(grep '^Exec=' "$entry" | cut -d= -f2-)
echo "desktop entry $(basename "$entry") starts: $exec_line"
chroot "$ROOT" /bin/bash -c "$exec_line --headless --seconds 1 --data-dir /tmp/d >/dev/null 2>&1" && echo "headless: exit 0"
chroot "$ROOT" /bin/bash -c "DISPLAY=$DISPLAY_NAME $exec_line --data-dir /tmp/d2 --screenshot /tmp/shot.png --after 2 >/dev/null 2>&1" &&
    cp "$ROOT/tmp/shot.png" "$SHOT" && echo "windowed: exit 0, screenshot in $SHOT"
