#pragma once
// The player's settings file, tessaril.conf: the options the game and the settings tool keep
// between runs. Plain "key = value" lines with whole-line '#' comments, read leniently (a bad
// line costs that one setting and a warning, never the rest) and rewritten so that what the
// player wrote by hand, comments, unknown keys and the order of lines, stays.
//
// The records are not kept here; they stay in rec.zlv (RecordsFile.h).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaril::formats {

// How the game's 800 x 600 picture is stretched to a window or screen of another size.
enum class Scaling {
  Smooth,  // "smooth": filtered, any size
  Sharp,   // "sharp": nearest pixel, any size
  Whole,   // "whole": nearest pixel, whole multiples only
};
// The scaling's name in the settings file.
std::string ScalingText(Scaling scaling);

struct WindowPlacement {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const WindowPlacement&) const = default;
};

// The defaults are the game as it plays without a settings file.
struct PlayerSettings {
  bool Music = true;
  int MusicVolume = 100;  // 0 .. 100
  bool Effects = true;
  int EffectsVolume = 100;  // 0 .. 100
  bool Rumble = true;
  bool Fullscreen = true;
  std::optional<WindowPlacement> Window;  // unset: an 800 x 600 window in the screen's centre
  Scaling Scale = Scaling::Smooth;
  bool PauseOnFocusLoss = false;
  // The language of the game's and the tools' texts: "auto" (from the environment's locale)
  // or a language's code, "ru", "en" or any other (IsLanguageCode). Reading never leaves
  // anything else here.
  std::string Language = "auto";
  bool operator==(const PlayerSettings&) const = default;
};

// Files larger than this are not read at all; lines longer than this are ignored.
inline constexpr std::size_t kMaxSettingsFileSize = 64u << 10;
inline constexpr std::size_t kMaxSettingsLineLength = 1024;

// A settings file's lines as read, so that a rewrite changes only what it has to.
class SettingsDocument {
 public:
  SettingsDocument() = default;  // a file that does not exist yet
  explicit SettingsDocument(std::string_view bytes);

  // Puts `settings` into the lines: a line of a known key gets the new value in place (every
  // such line, if the key is there more than once; a line that already says it stays as the
  // player wrote it), a key with no line is appended at the end. Window lines go when the window
  // is unset. Comments, blank lines, unknown keys and lines that do not parse are left as they
  // are. Whatever the lines were, the text then reads back as `settings`.
  void Set(const PlayerSettings& settings);
  // The same for the keys whose values differ between `before` and `after` alone, to the values
  // of `after`; the lines of every other key stay as they are, and a key with no line gets none.
  void SetChanged(const PlayerSettings& before, const PlayerSettings& after);
  // The lines, each ended by LF.
  std::string Text() const;
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  // Puts the keys `only` marks (all when null).
  void Put(const PlayerSettings& settings, const bool* only);

  std::vector<std::string> lines_;  // without their line breaks
};

struct LoadedSettings {
  PlayerSettings Settings;  // defaults for every key missing or bad
  SettingsDocument Document;
  // One per problem, "FILE:LINE: what; what is used instead", for the caller to print.
  std::vector<std::string> Warnings;
  // Why the file, which is there, could not be read ("Permission denied", "not a regular file",
  // "larger than 64 KiB", "not UTF-8 text"); empty when it could, or is missing. Such a file is
  // never written: the player's own may be in it.
  std::string Unreadable;
};

// Never throws on content. A key that is there more than once takes its last value; a bad value
// gives that key its default. Unknown keys are kept without a warning (a newer version's).
// `fileName` is only used in the warnings.
LoadedSettings ReadPlayerSettings(std::string_view bytes, std::string_view fileName);
// A missing file reads as an empty one, without a warning; a file that cannot be read, is larger
// than kMaxSettingsFileSize, or is not UTF-8 text (UTF-16, another code page, binary) gives the
// defaults, an empty document, one warning and its reason in Unreadable.
LoadedSettings ReadPlayerSettingsFile(const std::filesystem::path& file);

// Sets `settings` into `document` and replaces the file with it atomically, making its folder
// (and the folders above it, private to the user) first if they are missing. Returns an empty
// string on success, else a message naming the file and the reason, e.g.
// "Cannot write '/home/a/.config/tessaril/tessaril.conf': Permission denied".
std::string WritePlayerSettingsFile(const std::filesystem::path& file, SettingsDocument& document,
                                    const PlayerSettings& settings);

// The save of a program that shares the file with others (the game, the settings tool, the
// player's editor): the file is read again, and only the keys whose values differ between
// `before` (what this program last read from it or wrote into it) and `after` (what it wants
// kept) are written onto it, so that every other line stays as it is now, whoever wrote it.
// Atomic, through a link as WritePlayerSettingsFile. A file that cannot be read now is left as
// it is: "Cannot write 'FILE': it cannot be read (REASON), and is left as it is". Returns an
// empty string on success, and then `now`, when given, gets the settings the file holds.
std::string UpdatePlayerSettingsFile(const std::filesystem::path& file,
                                     const PlayerSettings& before, const PlayerSettings& after,
                                     PlayerSettings* now = nullptr);

// One program's hold on the settings file, from what it read at its start: each Save writes only
// what this program changed since it last read or wrote the file (UpdatePlayerSettingsFile). A
// file that could not be read at the start is not written at all: its warning said then that
// the defaults stand in for this run, and Save keeps nothing and gives an empty string.
class PlayerSettingsFile {
 public:
  PlayerSettingsFile(std::filesystem::path file, const LoadedSettings& loaded)
      : file_(std::move(file)), kept_(loaded.Settings), unreadable_(!loaded.Unreadable.empty()) {}
  // An empty string on success, else the message naming the file and the reason.
  std::string Save(const PlayerSettings& settings);

 private:
  std::filesystem::path file_;
  PlayerSettings kept_;  // as this program last read or wrote them
  bool unreadable_;
};

}  // namespace tessaril::formats
