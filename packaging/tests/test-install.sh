#!/usr/bin/env bash
# Installs the built tree under a fresh prefix and checks what lands there: the programs, the
# asset pack, the levels, the catalogues, the desktop files, icons, manual pages and the licences
# (check-licences.sh), and no link
# anywhere. Then plays the part of a player with a fresh home whose name has spaces:
# - the installed game, headless, started from another folder on a level named from there, in a
#   player's folder an older version filled with links: it runs where it was started, tidies the
#   old links away (the player's own files and links stay) and writes nothing into the installed
#   tree; moved as a whole, the tree still runs;
# - an install to a home's .local keeps the data and the player's folder apart;
# - on a virtual screen (skipped without Xvfb and xdotool), the installed editor saves
#   levels/lev1.lev into the player's folder, as root and as an ordinary user, its play button
#   starts the installed game, and the game's level 1 is then the player's level, in the
#   installed game and in the build tree's (`make play`), which share the player's folder; and
#   the shipped one again once the player's file is deleted.
#   test-install.sh BUILD_DIR WORK_DIR BINDIR DATADIR
set -u
build=$1 work=$2 bindir=$3 datadir=$4
rm -rf -- "$work"
prefix="$work/pre fix"
mkdir -p "$prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  exit 1
}
here=$(cd "$(dirname "$0")" && pwd)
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
for program in tessaril tessaril-editor tessaril-settings; do
  # The programs themselves, not scripts in front of them.
  [ -x "$prefix/$bindir/$program" ] && [ "$(head -c 4 "$prefix/$bindir/$program")" = $'\x7fELF' ] ||
    fail "$bindir/$program is missing or not a program"
done
[ ! -e "$prefix/lib/tessaril" ] || fail "the programs are also installed in lib/tessaril"
count "pictures" "$datadir" '*.bmp' 60
count "music" "$datadir/music" 'music.wav' 1
count "levels" "$datadir/levels" 'lev*.lev' "$(find "$here/../../data/levels" -maxdepth 1 -name '*.lev' | wc -l)"
count "the game's catalogues" "$datadir/locale" '*.mo' "$(find "$here/../../po" -name '*.po' | wc -l)"
count "the tools' catalogues" "$datadir/translations" '*.qm' "$(find "$here/../../translations" -name '*.ts' | wc -l)"
count "desktop entries" share/applications '*.desktop' 3
count "icons" share/icons/hicolor '*.png' 18
count "manual pages" share/man/man6 '*.6' 3
[ -f "$prefix/share/metainfo/tessaril.metainfo.xml" ] || fail "no AppStream metadata"
"$here/check-licences.sh" deb "$prefix" >"$work/licences.log" ||
  fail "the licences of the package: $(cat "$work/licences.log")"
for d in "$prefix"/share/applications/*.desktop; do
  name=$(sed -n 's/^Icon=//p' "$d")
  [ -f "$prefix/share/icons/hicolor/48x48/apps/$name.png" ] || fail "$d: no icon '$name'"
  exec_line=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$d")
  [ -x "$prefix/$bindir/$exec_line" ] || fail "$d: Exec '$exec_line' is not an installed program"
done
# Nothing writable by the game is installed, and nothing links anywhere.
[ -z "$(find "$prefix" -name rec.zlv)" ] || fail "a records file was installed"
[ -z "$(find "$prefix" -type l)" ] || fail "links were installed: $(find "$prefix" -type l)"

# Every installed file with its checksum, to see that the game writes none of them.
installed_sums() { (cd "$prefix" && find . -type f -print0 | sort -z | xargs -0 md5sum); }
installed_sums >"$work/installed.sums"

# The player's folder as an older version left it: links to the installed pack of the old layout
# (share/tessaril), some dangling since that package went, beside the player's own level, a link
# of the player's to a level elsewhere, and the records.
home="$work/home with spaces"
player="$home/.local/share/tessaril"
old="$work/old prefix/share/tessaril"
mkdir -p "$player/levels" "$old/fon" "$old/levels" "$work/elsewhere" "$work/mine"
for part in fon mnu music translations; do ln -s "$old/$part" "$player/$part"; done
for level in 1 2 30; do ln -s "$old/levels/lev$level.lev" "$player/levels/lev$level.lev"; done
ln -s "$prefix/$datadir/levels/lev4.lev" "$player/levels/lev4.lev"
printf '1\r\n0\r\n0\r\n9\r\n' >"$player/levels/lev5.lev"
printf '1\r\n1\r\n1\r\n8\r\n' >"$work/mine/lev6.lev"
ln -s "$work/mine/lev6.lev" "$player/levels/lev6.lev"
printf 'Ann\r\n900\r\n' >"$player/rec.zlv"
cp "$prefix/$datadir/levels/lev2.lev" "$work/elsewhere/my level.lev"

# Runs the installed game headless from $work/elsewhere for three seconds (its environment
# otherwise as given), and fails WHAT when it ends by itself or runs in another folder.
run_game() {  # WHAT PROGRAM [ARGUMENTS...]
  local what=$1 program=$2 pid
  shift 2
  (
    cd "$work/elsewhere" || exit 1
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" SDL_VIDEODRIVER=dummy \
      SDL_AUDIODRIVER=dummy "$program" "$@" >"$work/game.log" 2>&1 &
    pid=$!
    sleep 3
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      echo "the installed game ended by itself (exit code $?):"
      cat "$work/game.log"
      exit 1
    fi
    cwd=$(readlink "/proc/$pid/cwd")
    kill -TERM "$pid"
    wait "$pid"
    [ "$cwd" = "$work/elsewhere" ] || { echo "the game runs in $cwd"; exit 1; }
  ) || fail "$what"
}
run_game "the installed game on a level named from where it started" \
  "$prefix/$bindir/tessaril" --level "my level.lev"
[ "$(ls -A "$work/elsewhere")" = "my level.lev" ] ||
  fail "the game wrote into the folder it was started from: $(ls -A "$work/elsewhere")"
links=$(cd "$player" && find . -type l | sort | tr '\n' ' ')
[ "$links" = "./levels/lev6.lev " ] || fail "links left in the player's folder: $links"
[ "$(cat "$player/levels/lev5.lev")" = $'1\r\n0\r\n0\r\n9\r' ] || fail "the player's level went"
[ -f "$player/rec.zlv" ] || fail "the records went"
installed_sums | cmp -s - "$work/installed.sums" || fail "the game changed the installed tree"

# The tree moved as a whole finds its data from where its programs are now.
mv "$prefix" "$work/moved"
run_game "the installed tree, moved" "$work/moved/$bindir/tessaril" --windowed
mv "$work/moved" "$prefix"

# Installed into a home's .local, as without root: the data folder and the player's folder are
# two, so the player's level 1 and the shipped one are two files, and deleting the player's
# leaves the shipped one.
local_home="$work/local home"
cmake --install "$build" --prefix "$local_home/.local" >"$work/install-local.log" 2>&1 ||
  fail "the install into a home: $(cat "$work/install-local.log")"
[ ! -e "$local_home/.local/share/tessaril" ] ||
  fail "the install into a home wrote into the player's folder"
shipped_level="$local_home/.local/$datadir/levels/lev1.lev"
[ -f "$shipped_level" ] || fail "no shipped level 1 under the home's .local"
(
  cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME="$local_home" SDL_VIDEODRIVER=dummy \
    SDL_AUDIODRIVER=dummy timeout 2 "$local_home/.local/$bindir/tessaril" >/dev/null 2>&1
)
[ -d "$local_home/.local/share/tessaril" ] || fail "the game made no player's folder in the home"
[ -z "$(ls -A "$local_home/.local/share/tessaril")" ] ||
  fail "the player's folder in the home holds: $(ls -A "$local_home/.local/share/tessaril")"

# ---- the editor and the game on a virtual screen ----
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "skipped the editor and the game on a screen: Xvfb or xdotool is not installed"
  [ "$failures" -eq 0 ] && echo "install tree: all checks passed" && rm -rf -- "$work"
  exit "$((failures > 0))"
fi

# The process whose program is the installed game, if any.
game_pid() {
  local process program
  for process in /proc/[0-9]*; do
    program=$(head -z -n 1 "$process/cmdline" 2>/dev/null | tr -d '\0')
    if [ "$program" = "$prefix/$bindir/tessaril" ]; then
      echo "${process#/proc/}"
      return 0
    fi
  done
  return 1
}
# The bytes of a file as one line of hexadecimal.
hex() { od -An -v -tx1 "$1" | tr -d ' \n'; }
# A level as a replay holds it: its name, not missing, its length (a varint) and its bytes.
level_as_recorded() {  # FILE
  local size
  size=$(stat -c %s "$1")
  printf '%s00' "$(printf 'levels/lev1.lev' | od -An -v -tx1 | tr -d ' \n')"
  if [ "$size" -lt 128 ]; then
    printf '%02x' "$size"
  else
    printf '%02x%02x' $(((size & 127) | 128)) $((size >> 7))
  fi
  hex "$1"
}

(
  pids=()
  # Ends only what this part started, newest first.
  stop() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
    wait
  }
  trap stop EXIT
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
  DISPLAY=":$(cat "$work/display")"
  # The editor's levels for the game go under TMPDIR, here removed with the rest.
  mkdir -p "$work/tmp"
  export DISPLAY SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb TMPDIR="$work/tmp"
  unset SDL_VIDEODRIVER XDG_DATA_HOME XDG_CONFIG_HOME
  status=0

  # The editor as a player uses it: "Новый" (Ctrl+N), a click on the cell of column 3, row 7,
  # levels/lev1.lev typed into "Имя файла", Ctrl+S, and Enter on "Сохранено". As the user the
  # arguments name (`setpriv ...` for an ordinary one, nothing for the one running this) with
  # the home given.
  save_level_one() {  # HOME AS...
    local home=$1 window title
    shift
    (cd "$work/elsewhere" && exec env HOME="$home" "$@" "$prefix/$bindir/tessaril-editor") \
      >"$work/editor.log" 2>&1 &
    local editor=$!
    window=$(timeout 20 xdotool search --sync --limit 1 --name 'Level Editor') || {
      echo "the installed editor showed no window:"
      cat "$work/editor.log"
      kill "$editor"
      return 1
    }
    timeout 20 xdotool windowfocus --sync "$window" key ctrl+n \
      mousemove --window "$window" 291 210 click 1 \
      mousemove --window "$window" 60 456 click 1 key ctrl+a type "levels/lev1.lev"
    timeout 20 xdotool windowfocus --sync "$window" key ctrl+s
    sleep 1
    xdotool key Return
    sleep 0.5
    title=$(xdotool getwindowname "$window")
    kill "$editor"
    wait "$editor" 2>/dev/null
    [ "$title" = "$home/.local/share/tessaril/levels/lev1.lev — Level Editor v1.0" ] || {
      echo "the editor's title after saving: '$title'"
      cat "$work/editor.log"
      return 1
    }
  }
  mine=$'1\r\n3\r\n7\r\n1\r\n'
  save_level_one "$home" || status=1
  [ -f "$player/levels/lev1.lev" ] && [ ! -L "$player/levels/lev1.lev" ] &&
    [ "$(cat "$player/levels/lev1.lev"; echo .)" = "$mine." ] ||
    { echo "the editor saved no level 1 of the player's"; status=1; }

  # An ordinary user, whose player's folder holds a link to the installed level 1 as an older
  # version made it: the save is the player's own file, and the installed level stays.
  if [ "$(id -u)" -eq 0 ]; then
    ordinary="$work/ordinary home"
    mkdir -p "$ordinary/.local/share/tessaril/levels"
    ln -s "$prefix/$datadir/levels/lev1.lev" "$ordinary/.local/share/tessaril/levels/lev1.lev"
    chown -R 65534:65534 "$ordinary"
    chmod o+rx "$work" "$work/elsewhere" "$work/tmp"
    save_level_one "$ordinary" setpriv --reuid=65534 --regid=65534 --clear-groups || status=1
    own="$ordinary/.local/share/tessaril/levels/lev1.lev"
    [ -f "$own" ] && [ ! -L "$own" ] && [ "$(cat "$own"; echo .)" = "$mine." ] ||
      { echo "the ordinary user's level 1 was not saved as a file of theirs"; status=1; }
    [ "$(stat -c %u "$own" 2>/dev/null)" = 65534 ] || { echo "the level is not the user's"; status=1; }
  fi
  installed_sums | cmp -s - "$work/installed.sums" ||
    { echo "saving a level changed the installed tree"; status=1; }

  # The play button, as a new player presses it: "Новый", a click on a cell, F5. The game it
  # starts is the installed one, in the editor's folder, and keeps running.
  (cd "$work/elsewhere" && exec env HOME="$home" "$prefix/$bindir/tessaril-editor") \
    >"$work/editor.log" 2>&1 &
  pids+=($!)
  window=$(timeout 20 xdotool search --sync --limit 1 --name 'Level Editor') || {
    echo "the installed editor showed no window:"
    cat "$work/editor.log"
    exit 1
  }
  timeout 20 xdotool windowfocus --sync "$window" key ctrl+n \
    mousemove --window "$window" 300 200 click 1 key F5 || {
    echo "the keys and the click could not be sent to the editor"
    exit 1
  }
  for _ in $(seq 100); do game_pid >/dev/null && break; sleep 0.1; done
  game=$(game_pid) || { echo "the play button started no game:"; cat "$work/editor.log"; exit 1; }
  pids+=("$game")
  sleep 3
  if ! kill -0 "$game" 2>/dev/null; then
    echo "the game the play button started ended by itself:"
    cat "$work/editor.log"
    exit 1
  fi
  [ "$(readlink "/proc/$game/cwd")" = "$work/elsewhere" ] || {
    echo "the game runs in $(readlink "/proc/$game/cwd"), not in the editor's folder"
    status=1
  }
  # An error the game shows in a message box is written to stderr too, after its title.
  if grep -q '^Tessaril: ' "$work/editor.log"; then
    echo "the game the play button started shows an error:"
    cat "$work/editor.log"
    status=1
  fi
  kill "$game"

  # The game from its menu: a click starts a game on level 1, which the replay of the game
  # (kept when the game is asked to end) holds, byte for byte.
  level_one_played() {  # GAME
    rm -f "$player/replays/last"
    (cd "$work/elsewhere" && exec env HOME="$home" "$1" --windowed) >"$work/game.log" 2>&1 &
    local pid=$! window
    window=$(timeout 20 xdotool search --sync --onlyvisible --limit 1 --pid "$pid") || {
      echo "the game showed no window:"
      cat "$work/game.log"
      kill "$pid"
      return 1
    }
    sleep 4  # the loading window, then the menu
    window=$(xdotool search --onlyvisible --pid "$pid" | tail -n 1)
    xdotool mousemove --window "$window" 400 300 click 1
    sleep 1
    kill -TERM "$pid"
    wait "$pid"
    hex "$player/replays/last"
  }
  played=$(level_one_played "$prefix/$bindir/tessaril")
  [[ "$played" == *"$(level_as_recorded "$player/levels/lev1.lev")"* ]] ||
    { echo "the game's level 1 is not the player's"; status=1; }
  played=$(level_one_played "$build/run/tessaril")
  [[ "$played" == *"$(level_as_recorded "$player/levels/lev1.lev")"* ]] ||
    { echo "the build tree's game's level 1 is not the player's"; status=1; }
  rm "$player/levels/lev1.lev"
  played=$(level_one_played "$prefix/$bindir/tessaril")
  [[ "$played" == *"$(level_as_recorded "$prefix/$datadir/levels/lev1.lev")"* ]] ||
    { echo "with the player's level 1 deleted, the game's level 1 is not the shipped one"; status=1; }
  installed_sums | cmp -s - "$work/installed.sums" ||
    { echo "the game changed the installed tree"; status=1; }
  exit "$status"
) || fail "the editor and the game on a screen"

[ "$failures" -eq 0 ] && echo "install tree: all checks passed" && rm -rf -- "$work"
[ "$failures" -eq 0 ]
