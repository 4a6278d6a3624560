/*
 * Translates an error by undoing its formatting: the English text is matched back to the pattern
 * it can have been made from, and the parts found in the holes are put into that pattern's
 * translation. TranslateError enters Translate at depth 0, which asks TranslateSystemReason first,
 * then tries kErrorTexts in order through MatchPattern, calls itself on the parts and hands the
 * results to Fill. The first pattern that matches ends the search, so the order of the table is
 * part of the logic. Nothing is kept between calls.
 */
#include "formats/ErrorText.h"

#include "formats/SystemReason.h"

namespace tessaril::formats {
namespace {

// Every text an error can be made of, most particular first: a text that names a file
// comes before "%s: %s", which would take it too. Their translations are in
// po/messages/<lang>.po like the program's other messages.
constexpr const char* kErrorTexts[] = {
    // Files written and read (formats/AtomicFile, the records, the settings, the replays).
    M_("Cannot write '%s': %s"),
    M_("Cannot move '%s': %s"),
    M_("not a regular file"),
    M_("not a file name"),
    M_("no free name for a temporary file"),
    M_("another program has held the records for %s s; it may have stopped"),
    // The start.
    M_("Cannot start the video: %s"),
    M_("Cannot set up the 800 x 600 display"),
    M_("Cannot start the font renderer: FreeType error %s"),
    M_("there is no folder for the player's files: %s"),
    M_("there is no folder to keep the settings in: %s"),
    M_("HOME is not set or not an absolute path"),
    M_("Windows gives this user no folder for the programs' data"),
    // Pictures.
    M_("Image '%s' not found"),
    M_("Wave '%s' not found"),
    M_("Effect '%s' not found"),
    M_("%s: the pictures of the pack pass %s MB together"),
    M_("%s: not enough memory to read the picture"),
    M_("file too short for a bitmap header"),
    M_("not a bitmap file (no 'BM' signature)"),
    M_("unsupported bitmap header size %s"),
    M_("truncated bitmap header"),
    M_("unsupported plane count %s"),
    M_("unsupported colour depth of %s bits per pixel"),
    M_("empty picture"),
    M_("picture of %s x %s exceeds %s x %s"),
    M_("truncated colour masks"),
    M_("compressed bitmaps are not supported (compression %s)"),
    M_("missing colour table"),
    M_("truncated colour table"),
    M_("pixel data offset out of range"),
    M_("truncated pixel data"),
    M_("cannot open file (%s)"),
    M_("file too large for a bitmap"),
    M_("read error (%s)"),
    M_("cannot create file (%s)"),
    M_("write error (%s)"),
    M_("cannot replace file (%s)"),
    // Level files that are there but are no level (game/levels/LoadLevel).
    M_("cannot be read (%s); the level is skipped"),
    M_("line %s holds '%s', not a number; the level is skipped"),
    M_("line %s holds '%s', not a number; the level ends before it"),
    // Music.
    M_("Cannot open the music file '%s': %s"),
    M_("not a WAV file (it does not begin with a RIFF WAVE header)"),
    M_("the WAV file has no sound data"),
    M_("the WAV file has no format"),
    M_("the WAV file's format is cut short"),
    M_("the WAV file's sound data comes before its format"),
    M_("the WAV file cannot be read"),
    M_("the WAV file has %s channels"),
    M_("the WAV encoding %s of %s bits is not supported"),
    M_("the WAV file's rate of %s Hz is outside %s to %s Hz"),
    M_("no MPEG audio in the file"),
    // Replays.
    M_("truncated"),
    M_("not a replay file"),
    M_("format version %s, this game reads versions %s to %s"),
    M_("checksum mismatch (%s)"),
    M_("checksum mismatch"),
    M_("a number too large"),
    M_("a number out of range"),
    M_("a flag that is neither 0 nor 1"),
    M_("an event with unknown fields"),
    M_("an unknown item kind %s"),
    M_("bytes after the end of the replay"),
    M_("larger than a replay can be (%s MB)"),
    M_("not enough memory to read it"),
    M_("a frame of %s ms, which no game takes"),
    M_("a pointer beyond any window"),
    M_("a stick beyond full"),
    M_("a paddle beyond any window"),
    M_("more random draws than a game makes"),
    M_("a random draw of no kind"),
    M_("more levels than a game reads"),
    M_("a level file larger than the game reads"),
    M_("a records file larger than the game reads"),
    M_("replay diverges at frame %s: %s"),
    M_("the game asked for %s after the replay's end"),
    M_("the game asked for %s where the replay has item kind %s"),
    M_("the clock"),
    M_("the performance counter"),
    M_("input"),
    M_("the record dialog"),
    M_("the records file"),
    M_("a frame"),
    M_("the replay has the checkpoint of frame %s"),
    M_("the game state differs"),
    M_("the game ended before the replay did"),
    M_("it ended with %s %s, recorded %s"),
    M_("frames"),
    M_("score"),
    M_("lives"),
    M_("level"),
    M_("it ended with other records than were recorded"),
    M_("the replay holds no game"),
    M_("the game read the level '%s', which the replay lacks"),
    // The player's settings file, read and written (formats/PlayerSettings).
    M_("%s:%s: line longer than %s bytes; ignored"),
    M_("%s:%s: '%s' is not a 'key = value' line; ignored"),
    M_("%s:%s: bad value '%s' for %s (%s); using %s"),
    M_("%s: cannot be read (%s); using the defaults"),
    M_("%s: larger than %s KiB; using the defaults"),
    M_("%s: not UTF-8 text; using the defaults"),
    M_("it cannot be read (%s), and is left as it is"),
    M_("larger than %s KiB"),
    M_("not UTF-8 text"),
    M_("%s: %s; the defaults are used"),
    M_("cannot make the folder '%s': %s"),
    M_("a centred window"),
    // A name and what went wrong with it: the name stays, the reason is translated.
    "%s: %s",
};

// Backtracking search, one "%s" for each level of recursion: the literal text before the hole must
// agree, then ever longer parts are tried until the remaining pattern fits the remaining text.
// "%s: %s" on "a: b: c" gives "a" and "b: c". On success parts has gained one entry per hole, in
// pattern order; on failure it is as it was on entry.
bool Matches(std::string_view pattern, std::string_view text, std::vector<std::string>& parts) {
  const std::size_t hole = pattern.find("%s");
  // With no hole left the remainders must be equal in full, so a closing "%s" is stretched to the
  // end of the text and trailing characters are never ignored.
  if (hole == std::string_view::npos) return pattern == text;
  // substr cuts short at the end of text, so a text shorter than the literal compares unequal
  // here, and the offsets used below stay in range.
  if (text.substr(0, hole) != pattern.substr(0, hole)) return false;
  const std::string_view rest = pattern.substr(hole + 2);
  // The shortest part that lets the rest match; a part is never empty.
  for (std::size_t length = 1; hole + length <= text.size(); ++length) {
    parts.push_back(std::string(text.substr(hole, length)));
    if (Matches(rest, text.substr(hole + length), parts)) return true;
    // The failed deeper call has already taken back its own parts, so the last entry is this
    // level's guess.
    parts.pop_back();
  }
  return false;
}

std::string Translate(std::string_view english,
                      const std::function<std::string(const char*)>& lookUp, int depth) {
  // Texts at depths 0 to 4 are translated; a part at depth 5 goes into its message in English.
  if (depth > 4) return std::string(english);  // parts of parts of parts: enough
  // Asked before the table, so that a system reason containing ": " is not split by the "%s: %s"
  // pattern.
  if (std::optional<std::string> reason = TranslateSystemReason(english, lookUp)) return *reason;
  for (const char* pattern : kErrorTexts) {
    const std::optional<std::vector<std::string>> parts = MatchPattern(pattern, english);
    // Tests the optional, not the vector: a pattern without "%s" matches with an empty list of
    // parts.
    if (!parts) continue;
    std::vector<std::string> translated;
    // "a.bmp: read error (5)" splits at "%s: %s"; its second part then matches "read error (%s)"
    // one level down. A part that matches nothing, such as a file name, comes back unchanged.
    for (const std::string& part : *parts) translated.push_back(Translate(part, lookUp, depth + 1));
    // The lookup takes the pattern with its holes, since the catalogue has no entry for a filled
    // text. Parts go in by position, so a translation has to keep the holes in the English order.
    return Fill(lookUp(pattern), translated);
  }
  return std::string(english);
}

}  // namespace

std::string Fill(std::string message, const std::vector<std::string>& values) {
  std::size_t from = 0;
  for (const std::string& value : values) {
    const std::size_t at = message.find("%s", from);
    // More values than holes: the surplus is dropped.
    if (at == std::string::npos) break;
    message.replace(at, 2, value);
    // Goes on behind the inserted value, so a "%s" inside it is not taken for a hole: "'%s': %s"
    // with "a%sb" and "c" gives "'a%sb': c".
    from = at + value.size();
  }
  return message;
}

std::optional<std::vector<std::string>> MatchPattern(std::string_view pattern,
                                                     std::string_view text) {
  std::vector<std::string> parts;
  if (!Matches(pattern, text, parts)) return std::nullopt;
  return parts;
}

// lookUp has to return the English text where it has no translation: an empty result leaves Fill
// no holes, and the parts would be lost with the message.
std::string TranslateError(std::string_view english,
                           const std::function<std::string(const char*)>& lookUp) {
  return Translate(english, lookUp, 0);
}

}  // namespace tessaril::formats
