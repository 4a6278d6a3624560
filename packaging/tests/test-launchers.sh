#!/usr/bin/env bash
# The installed launchers, on a made-up installed tree whose programs only note where they were
# started and with which arguments: the player's folder and its links, the player's own files
# kept, levels shipped later linked, a moved tree, arguments passed unchanged.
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

# The made-up tree: a program that writes its folder and arguments, one per line, to $NOTES.
prefix="$work/usr"
mkdir -p "$prefix/$bindir" "$prefix/$libdir" "$prefix/$datadir/levels"
for program in tessaril settings editor; do
  cat >"$prefix/$libdir/$program" <<'EOF'
#!/bin/sh
{ echo "$(basename "$0")"; pwd; for a in "$@"; do echo "[$a]"; done; } >"$NOTES"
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

# The level editor runs where it is started.
(cd "$elsewhere" && "$prefix/$bindir/tessaril-editor" 'a b') || fail "the editor failed"
expect_eq "editor folder" "$(cat "$NOTES")" "$(printf '%s\n' editor "$elsewhere" '[a b]')"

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

# No folder can be made: the launcher says so and does not start the program.
rm -f "$NOTES"
: >"$work/a file"
if XDG_DATA_HOME="$work/a file/data" "$prefix/$bindir/tessaril" 2>"$work/err"; then
  fail "the launcher succeeded without a folder"
fi
grep -q "cannot make the folder" "$work/err" || fail "no message without a folder: $(cat "$work/err")"
[ ! -e "$NOTES" ] || fail "the program ran without a folder"

[ "$failures" -eq 0 ] && echo "launchers: all checks passed"
[ "$failures" -eq 0 ]
