#!/usr/bin/env bash
# What a packager and a new player would try, run by CI: the Debian package builds and lintian
# finds no error (tools/package.sh); the game installs into a temporary prefix and, with its
# build folder moved aside, runs from another folder on the installed assets only; the installed
# desktop entry and AppStream file validate; and its window shows the icon under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
tools/package.sh
work=$(mktemp -d)
build="$root/build-package"
aside="$root/build-package.aside"
restore() {
    if [ -d "$aside" ]; then mv "$aside" "$build"; fi
    rm -rf "$work"
}
trap restore EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
# The package build puts the program in games/ (Debian's place for games), a plain one in bin/.
bindir=$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
# Nothing of the build or the source tree may be needed any more: the build folder goes away,
# and the compiled-in source folder is hidden by running from / with no asset variable set.
mv "$build" "$aside"
unset STARLOCK_ASSETS
export STARLOCK_DATA_DIR="$work/data" XDG_CACHE_HOME="$work/cache"
game_bin="$prefix/${bindir:-bin}/starlock"
[ -x "$game_bin" ] || { echo "install-check: nothing installed at $game_bin" >&2; exit 1; }
cd /
found=$("$game_bin" --print-assets 2>/dev/null)
[ "$found" = "$prefix/share/starlock" ] || { echo "install-check: the installed game uses '$found' for its assets" >&2; exit 1; }
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game_bin" --headless --scene Level_1 --frames 60 \
    --dump "$work/level1.json"
grep -q '"scene": "Level_1"' "$work/level1.json" || { echo "install-check: the installed Level_1 run wrote no dump" >&2; exit 1; }
"$game_bin" --version
desktop-file-validate "$prefix/share/applications/starlock.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/com.quorvant.starlock.metainfo.xml"
zcat "$prefix/share/man/man6/starlock.6.gz" | grep -q '^\.TH STARLOCK 6' || { echo "install-check: no manual page" >&2; exit 1; }
for size in 16 32 48 64 128 256 512; do
    [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/starlock.png" ] ||
        { echo "install-check: no ${size}x${size} icon" >&2; exit 1; }
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/starlock.svg" ] || { echo "install-check: no scalable icon" >&2; exit 1; }

# The window carries the icon (_NET_WM_ICON): a real X server, the installed game in a window.
cat >"$work/icon.sh" <<SCRIPT
set -u
SDL_AUDIODRIVER=dummy "$game_bin" >"$work/window.log" 2>&1 &
game=\$!
for _ in \$(seq 1 100); do
    if xprop -name Starlock -notype 32c _NET_WM_ICON 2>/dev/null | grep -q '^_NET_WM_ICON = 256, 256, '; then
        kill \$game; wait \$game 2>/dev/null; exit 0
    fi
    sleep 0.2
done
kill \$game 2>/dev/null
echo "install-check: the game's window shows no icon (_NET_WM_ICON)" >&2
cat "$work/window.log" >&2
exit 1
SCRIPT
env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/icon.sh"
echo "install-check: installed, ran from /, validated, and the window shows its icon"
