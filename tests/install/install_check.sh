#!/usr/bin/env bash
# Installs the built game into a fresh prefix and checks it as a family's machine would see it: the
# program runs from a folder outside the tree and draws the menu from its installed resources, and the
# launcher entry and the AppStream description pass their validators.
#   install_check.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d /tmp/playroom-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/playroom share/applications/org.playroom.kids.desktop share/metainfo/org.playroom.kids.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.playroom.kids.svg share/man/man6/playroom.6 share/playroom/Configs; do
  [ -e "$prefix/$f" ] || { echo "install check: $f was not installed"; exit 1; }
done
for size in 48 64 128 256 512; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/org.playroom.kids.png" ] ||
    { echo "install check: no ${size} px icon"; exit 1; }
done
[ ! -e "$prefix/share/playroom/.bake" ] || { echo "install check: the bake's bookkeeping was installed"; exit 1; }

cd /
"$prefix/bin/playroom" --version | grep -q '^playroom [0-9]' || { echo "install check: --version"; exit 1; }
"$prefix/bin/playroom" --help | grep -q -- '--autoplay' || { echo "install check: --help"; exit 1; }
# No build folder to fall back on: the data folders of the machine are not searched either.
env XDG_DATA_DIRS=/nonexistent SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$prefix/bin/playroom" --headless --frames 240 --data "$prefix/data" --screenshot "$prefix/shots" \
  --log "$prefix/log.txt" >/dev/null 2>&1 || { echo "install check: the installed game failed"; cat "$prefix/log.txt"; exit 1; }
[ -s "$prefix/shots/frame_240.png" ] || { echo "install check: no picture of the menu"; exit 1; }
if grep -q "$build" "$prefix/log.txt"; then echo "install check: the installed game read the build folder"; exit 1; fi

# (Its one hint, that the entry names more than one main category, is what the entry asks for.)
desktop-file-validate "$prefix/share/applications/org.playroom.kids.desktop" >/dev/null ||
  { echo "install check: desktop-file-validate failed"; exit 1; }
appstreamcli validate --no-net "$prefix/share/metainfo/org.playroom.kids.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net "$prefix/share/metainfo/org.playroom.kids.metainfo.xml"; exit 1; }
# The manual lists every option the program knows.
for option in $("$prefix/bin/playroom" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -qF -- "${option//-/\\-}" "$prefix/share/man/man6/playroom.6" ||
    { echo "install check: the manual page lacks $option"; exit 1; }
done
echo "install check: passed"
