#!/usr/bin/env bash
# The installed launchers, on a made-up installed tree whose programs only note where they were
# started and with which arguments: the player's folder and its links, the player's own files
# kept, levels shipped later linked, a moved tree, arguments passed unchanged but for a level
# file, which is named from the folder the player started in, the game's launcher named to the
# editor, and errors shown in a message box when no terminal would show them.
#   test-launchers.sh LAUNCHER_DIR BINDIR LIBDIR DATADIR
set -u
launchers=$1 bindir=$2 libdir=$3 datadir=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/tessaril launchers.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
expect_eq() {  # WHAT GOT WANTED
  [ "$2" = "$3" ] || fail "$1: got '$2', wanted '$3'"
}

# The made-up tree: a program that writes its folder and arguments, one per line, to $NOTES,
# and the game program it is told to start to $NOTES.game.
prefix="$work/usr"
mkdir -p "$prefix/$bindir" "$prefix/$libdir" "$prefix/$datadir/levels"
for program in tessaril settings editor; do
  cat >"$prefix/$libdir/$program" <<'EOF'
#!/bin/sh
{ echo "$(basename "$0")"; pwd; for a in "$@"; do echo "[$a]"; done; } >"$NOTES"
echo "${TESSARIL_GAME-none}" >"$NOTES.game"
EOF
  chmod +x "$prefix/$libdir/$program"
done
cp "$launchers/tessaril" "$launchers/tessaril-settings" "$launchers/tessaril-editor" \
  "$prefix/$bindir/"
parts="fon mnu shar bon fnt pod kirp music"
for part in $parts; do
  mkdir -p "$prefix/$datadir/$part"
  echo "$part" >"$prefix/$datadir/$part/1.bmp"
done
echo shipped1 >"$prefix/$datadir/levels/lev1.lev"
echo shipped2 >"$prefix/$datadir/levels/lev2.lev"

export HOME="$work/home with spaces"
mkdir -p "$HOME"
unset XDG_DATA_HOME
export NOTES="$work/notes"
folder="$HOME/.local/share/tessaril"
elsewhere="$work/somewhere else"
mkdir -p "$elsewhere"

# First start, from another folder, with awkward arguments.
(cd "$elsewhere" && "$prefix/$bindir/tessaril" --windowed 'two words' '' '*') ||
  fail "the first start failed"
expect_eq "program, folder and arguments" "$(cat "$NOTES")" \
  "$(printf '%s\n' tessaril "$folder" '[--windowed]' '[two words]' '[]' '[*]')"
for part in $parts; do
  expect_eq "link $part" "$(readlink "$folder/$part")" "$prefix/$datadir/$part"
done
if [ ! -d "$folder/levels" ] || [ -L "$folder/levels" ]; then fail "levels is not a real folder"; fi
expect_eq "shipped level 1 through its link" "$(cat "$folder/levels/lev1.lev")" shipped1
[ -L "$folder/levels/lev1.lev" ] || fail "levels/lev1.lev is not a link"

# The player saves level 1 the way the editor does (a new file renamed over the link), puts
# music of their own in place of the music link, and a new level ships.
echo mine >"$folder/levels/lev1.lev.tmp" && mv "$folder/levels/lev1.lev.tmp" "$folder/levels/lev1.lev"
rm "$folder/music" && mkdir "$folder/music" && echo own >"$folder/music/music.mp3"
echo shipped3 >"$prefix/$datadir/levels/lev3.lev"
"$prefix/$bindir/tessaril" || fail "the second start failed"
expect_eq "the player's level 1" "$(cat "$folder/levels/lev1.lev")" mine
expect_eq "the shipped level 1" "$(cat "$prefix/$datadir/levels/lev1.lev")" shipped1
expect_eq "the player's music" "$(cat "$folder/music/music.mp3")" own
expect_eq "a level shipped later" "$(cat "$folder/levels/lev3.lev")" shipped3

# The records tool runs in the same folder.
(cd "$elsewhere" && "$prefix/$bindir/tessaril-settings") || fail "the records tool failed"
expect_eq "records tool folder" "$(cat "$NOTES")" "$(printf '%s\n' settings "$folder")"

# The level editor runs where it is started, and its play button is given the game's launcher,
# which starts the game in the player's folder wherever the editor runs.
(cd "$elsewhere" && "$prefix/$bindir/tessaril-editor" 'a b') || fail "the editor failed"
expect_eq "editor folder" "$(cat "$NOTES")" "$(printf '%s\n' editor "$elsewhere" '[a b]')"
expect_eq "the editor's game" "$(cat "$NOTES.game")" "$prefix/$bindir/tessaril"
(cd "$elsewhere" && "$(cat "$NOTES.game")" --windowed --level /tmp/play1.lev) ||
  fail "the editor's game failed"
expect_eq "the editor's game's folder and arguments" "$(cat "$NOTES")" \
  "$(printf '%s\n' tessaril "$folder" '[--windowed]' '[--level]' '[/tmp/play1.lev]')"

# A level file is named from where the player started; other arguments stay as they are, in
# their places. The game takes the word after --level as the file whatever it is.
level_case() {  # WHAT WANTED-ARGUMENTS -- ARGUMENTS...
  local what=$1 wanted=$2
  shift 3
  (cd "$elsewhere" && "$prefix/$bindir/tessaril" "$@") || fail "$what: the start failed"
  expect_eq "$what" "$(tail -n +3 "$NOTES")" "$wanted"
}
level_case "relative --level" "$(printf '[%s]\n' --level "$elsewhere/mylevel.lev")" -- \
  --level mylevel.lev
level_case "relative --level=" "$(printf '[%s]\n' "--level=$elsewhere/sub dir/my.lev")" -- \
  "--level=sub dir/my.lev"
level_case "upwards" "$(printf '[%s]\n' --level "$elsewhere/../up.lev")" -- --level ../up.lev
level_case "absolute, among others" \
  "$(printf '[%s]\n' --windowed --level /abs/x.lev two '*' --demo)" -- \
  --windowed --level /abs/x.lev two '*' --demo
level_case "a file named like an option" \
  "$(printf '[%s]\n' --level "$elsewhere/--demo" --level=/a.lev)" -- --level --demo --level=/a.lev
level_case "no file" "$(printf '[%s]\n' --windowed --level)" -- --windowed --level
level_case "empty file" "$(printf '[%s]\n' --level '' --level=)" -- --level '' --level=
level_case "relative --replay and --replay=" \
  "$(printf '[%s]\n' --replay "$elsewhere/replays/last" "--replay=$elsewhere/r/rec1")" -- \
  --replay replays/last --replay=r/rec1
level_case "not an option of its own" "$(printf '[%s]\n' x--level y.lev --levelx)" -- \
  x--level y.lev --levelx

# Started through a link to the launcher, as from a folder on the PATH.
ln -s "$prefix/$bindir/tessaril" "$work/tessaril-link"
"$work/tessaril-link" x || fail "the start through a link failed"
expect_eq "through a link" "$(cat "$NOTES")" "$(printf '%s\n' tessaril "$folder" '[x]')"

# The installed tree moves: the links follow, the player's files stay.
mv "$prefix" "$work/moved"
"$work/moved/$bindir/tessaril" || fail "the start after the move failed"
expect_eq "link fon after the move" "$(readlink "$folder/fon")" "$work/moved/$datadir/fon"
expect_eq "level 2 after the move" "$(cat "$folder/levels/lev2.lev")" shipped2
expect_eq "the player's level 1 after the move" "$(cat "$folder/levels/lev1.lev")" mine
mv "$work/moved" "$prefix"

# XDG_DATA_HOME, when absolute, decides the folder; a relative one is ignored.
XDG_DATA_HOME="$work/data home" "$prefix/$bindir/tessaril" || fail "the start with XDG_DATA_HOME failed"
expect_eq "XDG_DATA_HOME folder" "$(sed -n 2p "$NOTES")" "$work/data home/tessaril"
(cd "$elsewhere" && XDG_DATA_HOME=relative "$prefix/$bindir/tessaril") || fail "relative XDG_DATA_HOME"
expect_eq "relative XDG_DATA_HOME" "$(sed -n 2p "$NOTES")" "$folder"
[ ! -e "$elsewhere/relative" ] || fail "a relative XDG_DATA_HOME was used"

# No folder can be made, or no home to make it in: the launcher says so on stderr and does not
# start the program. Without a terminal on stderr, as from the desktop menu, the game's program
# also shows it in a message box; with one, the terminal shows it.
: >"$work/a file"
error_case() {  # WHAT LAUNCHER MESSAGE -- ENVIRONMENT...
  local what=$1 launcher=$2 message=$3
  shift 4
  rm -f "$NOTES"
  if (cd "$elsewhere" && env "$@" "$prefix/$bindir/$launcher" --windowed 2>"$work/err"); then
    fail "$what: the launcher succeeded"
  fi
  expect_eq "$what: stderr" "$(cat "$work/err")" "tessaril: $message"
  expect_eq "$what: message box" "$(cat "$NOTES" 2>/dev/null)" \
    "$(printf '%s\n' tessaril "$elsewhere" '[--show-error]' "[$message]")"
  # script(1) gives the launcher a terminal; its stdin is kept from the test's.
  rm -f "$NOTES"
  if (cd "$elsewhere" && env "$@" script -qec "'$prefix/$bindir/$launcher'" /dev/null \
    </dev/null >"$work/terminal"); then
    fail "$what, in a terminal: the launcher succeeded"
  fi
  grep -qF "tessaril: $message" "$work/terminal" ||
    fail "$what, in a terminal: no message: $(cat "$work/terminal")"
  [ ! -e "$NOTES" ] || fail "$what, in a terminal: a program ran: $(cat "$NOTES")"
}
no_folder="cannot make the folder '$work/a file/data/tessaril': Not a directory"
error_case "no folder" tessaril "$no_folder" -- LC_ALL=C XDG_DATA_HOME="$work/a file/data"
error_case "no folder for the records tool" tessaril-settings "$no_folder" -- \
  LC_ALL=C XDG_DATA_HOME="$work/a file/data"
error_case "no home" tessaril "HOME is not set" -- -u HOME -u XDG_DATA_HOME
error_case "empty home" tessaril "HOME is not set" -- HOME= XDG_DATA_HOME=relative

[ "$failures" -eq 0 ] && echo "launchers: all checks passed"
[ "$failures" -eq 0 ]
