#!/usr/bin/env bash
# What a player gets: installs the build into a temporary prefix, moves the tree elsewhere (the game
# finds its resources from the executable), checks the desktop entry, icons and metainfo, runs the
# installed game headless for a second and in a window on a private Xvfb for a screenshot, then
# builds the .deb and .tar.gz with cpack and checks what they hold.
#   install_test.sh <build dir> <game name> <desktop id>
set -euo pipefail
BUILD=$1 NAME=$2 ID=$3
# It opens a window: the sanitizer lane runs such tests in a pass of their own (exit 77: skipped).
if [ "${GAME_TEST_WINDOWS:-}" = skip ]; then echo "skipped: window tests run in their own pass"; exit 77; fi
TMP=$(mktemp -d)
XVFB_PID=
cleanup() {
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$TMP"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "--- $*"; }

step "install into a prefix, then move the tree"
cmake --install "$BUILD" --prefix "$TMP/prefix" >/dev/null
mv "$TMP/prefix" "$TMP/moved"
P=$TMP/moved
for f in "bin/$NAME" "share/applications/$ID.desktop" "share/metainfo/$ID.metainfo.xml" \
         "share/$NAME/res/Json/setting.json" "share/$NAME/res/Scenes/main.json" \
         "share/$NAME/res_gen/Atlas/icon.png" "share/$NAME/res_gen/Sound/bgm.wav"; do
    [ -e "$P/$f" ] || fail "missing $f"
done
[ -x "$P/bin/$NAME" ] || fail "bin/$NAME is not executable"
for s in 16 24 32 48 64 128 256 512; do
    icon=$P/share/icons/hicolor/${s}x${s}/apps/$NAME.png
    [ -s "$icon" ] || fail "missing icon $icon"
    # the PNG header's width and height
    dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${s}x${s}" ] || fail "icon ${s}x${s} is $dims"
done
grep -qx "Exec=$NAME" "$P/share/applications/$ID.desktop" || fail "the desktop entry does not start $NAME"
grep -qx "Icon=$NAME" "$P/share/applications/$ID.desktop" || fail "the desktop entry has not the icon $NAME"
grep -qx "StartupWMClass=$NAME" "$P/share/applications/$ID.desktop" || fail "the desktop entry's class is not $NAME"
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate missing (scripts/setup test installs desktop-file-utils)"
desktop-file-validate "$P/share/applications/$ID.desktop" || fail "desktop entry does not validate"
command -v appstreamcli >/dev/null || fail "appstreamcli missing (scripts/setup test installs appstream)"
appstreamcli validate --no-net "$P/share/metainfo/$ID.metainfo.xml" || fail "metainfo does not validate"

step "the installed game, headless"
out=$("$P/bin/$NAME" --headless --seconds 1 --data-dir "$TMP/data" 2>&1) || fail "headless run failed: $out"
grep -q "data prepare" "$TMP/data/game.log" || fail "the headless run did not get through start-up"
"$P/bin/$NAME" --check-data >/dev/null || fail "the installed tables do not check clean"

step "the installed game, windowed"
exec 3> "$TMP/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$TMP/display" ] && break; sleep 0.05; done
[ -s "$TMP/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$TMP/display")
"$P/bin/$NAME" --data-dir "$TMP/data2" --window 540x960 --screenshot "$TMP/shot.png" --after 1 >/dev/null 2>&1 ||
    fail "windowed run failed"
dims=$(od -An -tu1 -j16 -N8 "$TMP/shot.png" | awk '{print $3*256+$4 "x" $7*256+$8}')
[ "$dims" = "540x960" ] || fail "screenshot is $dims"
# a drawn screen compresses far worse than a blank one
[ "$(stat -c %s "$TMP/shot.png")" -gt 20000 ] || fail "the screenshot looks blank"
if [ -n "${INSTALL_TEST_SHOT:-}" ]; then cp "$TMP/shot.png" "$INSTALL_TEST_SHOT"; fi
unset DISPLAY

step "the packages"
cpack --config "$BUILD/CPackConfig.cmake" -B "$TMP/pkg" -G "DEB;TGZ" >/dev/null
deb=$(ls "$TMP"/pkg/*.deb)
tgz=$(ls "$TMP"/pkg/*.tar.gz)
dpkg-deb -c "$deb" | awk '{print $NF}' > "$TMP/deb.txt"
for f in "./usr/bin/$NAME" "./usr/share/applications/$ID.desktop" "./usr/share/metainfo/$ID.metainfo.xml" \
         "./usr/share/icons/hicolor/256x256/apps/$NAME.png" "./usr/share/$NAME/res/Json/setting.json" \
         "./usr/share/$NAME/res_gen/Atlas/icon.png"; do
    grep -qx "$f" "$TMP/deb.txt" || fail "the .deb lacks $f"
done
# nothing of the build or the tests
if grep -E "test_|bench|/game$|CMake|\.o$" "$TMP/deb.txt"; then fail "the .deb holds build files"; fi
depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libsdl2-mixer-2.0-0 fonts-wqy-microhei libgl1; do
    [[ $depends == *"$d"* ]] || fail "the .deb does not depend on $d: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = "$NAME" ] || fail "the package is not named $NAME"
tar -tzf "$tgz" | grep -q "/bin/$NAME$" || fail "the .tar.gz lacks bin/$NAME"
# the .tar.gz unpacked anywhere runs too
mkdir "$TMP/unpacked"
tar -xzf "$tgz" -C "$TMP/unpacked"
"$TMP"/unpacked/*/bin/"$NAME" --check-data >/dev/null || fail "the unpacked .tar.gz does not find its tables"
echo "install test: passed"
