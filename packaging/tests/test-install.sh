#!/usr/bin/env bash
# Installs the built tree under a fresh prefix and checks what lands there: the launchers, the
# programs, the asset pack, the levels, the desktop files, icons and manual pages. Then starts the
# installed game through its launcher (headless, from another folder, with a home folder whose
# name has spaces) and checks that it runs on the installed files.
#   test-install.sh BUILD_DIR WORK_DIR
set -u
build=$1 work=$2
rm -rf -- "$work"
prefix="$work/pre fix"
mkdir -p "$prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  exit 1
}
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
count() {  # WHAT FOLDER PATTERN WANTED
  local n
  n=$(find "$prefix/$2" -name "$3" \( -type f -o -type l \) 2>/dev/null | wc -l)
  [ "$n" -eq "$4" ] || fail "$1: $n files, wanted $4"
}
for f in games/tessaril games/tessaril-editor games/tessaril-settings \
  lib/tessaril/tessaril lib/tessaril/editor lib/tessaril/settings; do
  [ -x "$prefix/$f" ] || fail "$f is missing or not executable"
done
count "pictures" share/tessaril '*.bmp' 60
count "music" share/tessaril/music 'music.wav' 1
count "levels" share/tessaril/levels 'lev*.lev' "$(find "$(dirname "$0")/../../data/levels" -maxdepth 1 -name '*.lev' | wc -l)"
count "desktop entries" share/applications '*.desktop' 3
count "icons" share/icons/hicolor '*.png' 18
count "manual pages" share/man/man6 '*.6' 3
[ -f "$prefix/share/metainfo/tessaril.metainfo.xml" ] || fail "no AppStream metadata"
for d in "$prefix"/share/applications/*.desktop; do
  name=$(sed -n 's/^Icon=//p' "$d")
  [ -f "$prefix/share/icons/hicolor/48x48/apps/$name.png" ] || fail "$d: no icon '$name'"
  exec_line=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$d")
  [ -x "$prefix/games/$exec_line" ] || fail "$d: Exec '$exec_line' is not an installed launcher"
done
# Nothing writable by the game is installed.
[ -z "$(find "$prefix" -name rec.zlv)" ] || fail "a records file was installed"

# The installed game, headless, through its launcher.
home="$work/home with spaces"
mkdir -p "$home" "$work/elsewhere"
(
  cd "$work/elsewhere" || exit 1
  HOME=$home XDG_DATA_HOME='' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$prefix/games/tessaril" >"$work/game.log" 2>&1 &
  pid=$!
  sleep 3
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "the installed game ended by itself (exit code $?):"
    cat "$work/game.log"
    exit 1
  fi
  kill -TERM "$pid"
  wait "$pid"
) || fail "the installed game did not run"
[ -L "$home/.local/share/tessaril/levels/lev1.lev" ] || fail "no player folder with level links"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into the folder it was started from"

[ "$failures" -eq 0 ] && echo "install tree: all checks passed" && rm -rf -- "$work"
[ "$failures" -eq 0 ]
