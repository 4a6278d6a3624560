#include "formats/PlayerSettings.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include "formats/AtomicFile.h"
#include "formats/Folders.h"
#include "formats/LocaleLanguage.h"
#include "formats/SystemReason.h"
#include "formats/Utf8.h"

namespace tessaril::formats {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Blanks, and the byte order mark some editors put first in a file, which would otherwise spoil
// the first key. It counts as a blank on every line, so that a line reads the same wherever a
// rewrite leaves it.
std::string_view TrimStart(std::string_view text) {
  while (!text.empty()) {
    if (IsBlank(text.front())) {
      text.remove_prefix(1);
    } else if (text.starts_with(kByteOrderMark)) {
      text.remove_prefix(kByteOrderMark.size());
    } else {
      break;
    }
  }
  return text;
}

std::string_view Trim(std::string_view text) {
  text = TrimStart(text);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsKeyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

// What one line holds.
struct Line {
  enum Kind { Empty, Comment, Setting, TooLong, Malformed } Kind = Empty;
  std::string_view Key;    // Setting only
  std::string_view Value;  // Setting only
};

Line Classify(std::string_view text) {
  if (text.size() > kMaxSettingsLineLength) return {Line::TooLong, {}, {}};
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty()) return {Line::Empty, {}, {}};
  if (trimmed.front() == '#') return {Line::Comment, {}, {}};
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return {Line::Malformed, {}, {}};
  const std::string_view key = Trim(trimmed.substr(0, equals));
  if (key.empty()) return {Line::Malformed, {}, {}};
  for (const char c : key) {
    if (!IsKeyCharacter(c)) return {Line::Malformed, {}, {}};
  }
  return {Line::Setting, key, Trim(trimmed.substr(equals + 1))};
}

// A value as it may be shown in a message: at most 40 bytes, control characters as '?', so that
// a damaged file cannot flood or drive the player's terminal.
std::string Shown(std::string_view text) {
  constexpr std::size_t kMost = 40;
  std::size_t length = std::min(text.size(), kMost);
  // Not in the middle of a UTF-8 character.
  while (length < text.size() && length > 0 &&
         (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
    --length;
  }
  std::string shown;
  for (const char c : text.substr(0, length)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  if (length < text.size()) shown += "...";
  return shown;
}

std::optional<bool> ParseSwitch(std::string_view value) {
  if (value == "on") return true;
  if (value == "off") return false;
  return std::nullopt;
}

// A decimal integer of at most 6 digits with an optional '-' (no '+', no spaces inside).
std::optional<int> ParseInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 6) return std::nullopt;
  int number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return negative ? -number : number;
}

std::optional<int> ParseVolume(std::string_view value) {
  if (value.starts_with('-')) return std::nullopt;
  const std::optional<int> number = ParseInteger(value);
  if (!number || *number > 100) return std::nullopt;
  return number;
}

// X and Y may be negative (a screen left of or above the main one); a size is at least 1 x 1.
// Each number at most ±999999, so that nothing downstream overflows adding them.
std::optional<WindowPlacement> ParseWindow(std::string_view value) {
  std::array<int, 4> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::size_t comma = value.find(',');
    if ((comma == std::string_view::npos) != (i == numbers.size() - 1)) return std::nullopt;
    const std::optional<int> number = ParseInteger(Trim(value.substr(0, comma)));
    if (!number) return std::nullopt;
    numbers[i] = *number;
    value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
  }
  if (numbers[2] < 1 || numbers[3] < 1) return std::nullopt;
  return WindowPlacement{numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::optional<Scaling> ParseScaling(std::string_view value) {
  if (value == "smooth") return Scaling::Smooth;
  if (value == "sharp") return Scaling::Sharp;
  if (value == "whole") return Scaling::Whole;
  return std::nullopt;
}

std::string SwitchText(bool on) { return on ? "on" : "off"; }

std::string WindowText(const WindowPlacement& w) {
  return std::to_string(w.X) + "," + std::to_string(w.Y) + "," + std::to_string(w.Width) + "," +
         std::to_string(w.Height);
}

// One known key: how its value reads, what it is when the file says nothing, and how it is
// written. Read returns false for a bad value, leaving the settings as they were.
struct Key {
  std::string_view Name;
  std::string_view Allowed;  // for the warning
  bool (*Read)(std::string_view value, PlayerSettings& s);
  void (*Reset)(PlayerSettings& s);
  // Empty when the key is not written (an unset window).
  std::string (*Write)(const PlayerSettings& s);
};

template <bool PlayerSettings::*Field>
bool ReadSwitch(std::string_view value, PlayerSettings& s) {
  const std::optional<bool> on = ParseSwitch(value);
  if (on) s.*Field = *on;
  return on.has_value();
}
template <int PlayerSettings::*Field>
bool ReadVolume(std::string_view value, PlayerSettings& s) {
  const std::optional<int> volume = ParseVolume(value);
  if (volume) s.*Field = *volume;
  return volume.has_value();
}
template <class T, T PlayerSettings::*Field>
void Reset(PlayerSettings& s) {
  s.*Field = PlayerSettings{}.*Field;
}
template <bool PlayerSettings::*Field>
std::string WriteSwitch(const PlayerSettings& s) {
  return SwitchText(s.*Field);
}
template <int PlayerSettings::*Field>
std::string WriteVolume(const PlayerSettings& s) {
  return std::to_string(s.*Field);
}

template <bool PlayerSettings::*Field>
constexpr Key Switch(std::string_view name) {
  return {name, "on|off", &ReadSwitch<Field>, &Reset<bool, Field>, &WriteSwitch<Field>};
}
template <int PlayerSettings::*Field>
constexpr Key Volume(std::string_view name) {
  return {name, "0..100", &ReadVolume<Field>, &Reset<int, Field>, &WriteVolume<Field>};
}

// In the order a new file lists them.
const std::array<Key, 10> kKeys = {
    Switch<&PlayerSettings::Music>("music"),
    Volume<&PlayerSettings::MusicVolume>("music_volume"),
    Switch<&PlayerSettings::Effects>("effects"),
    Volume<&PlayerSettings::EffectsVolume>("effects_volume"),
    Switch<&PlayerSettings::Rumble>("rumble"),
    Switch<&PlayerSettings::Fullscreen>("fullscreen"),
    Key{"window", "X,Y,WIDTH,HEIGHT",
        [](std::string_view value, PlayerSettings& s) {
          const std::optional<WindowPlacement> window = ParseWindow(value);
          if (window) s.Window = window;
          return window.has_value();
        },
        [](PlayerSettings& s) { s.Window.reset(); },
        [](const PlayerSettings& s) { return s.Window ? WindowText(*s.Window) : std::string(); }},
    Key{"scaling", "smooth|sharp|whole",
        [](std::string_view value, PlayerSettings& s) {
          const std::optional<Scaling> scaling = ParseScaling(value);
          if (scaling) s.Scale = *scaling;
          return scaling.has_value();
        },
        [](PlayerSettings& s) { s.Scale = Scaling::Smooth; },
        [](const PlayerSettings& s) { return ScalingText(s.Scale); }},
    Switch<&PlayerSettings::PauseOnFocusLoss>("pause_on_focus_loss"),
    Key{"language", "auto|ru|en|<code>",
        [](std::string_view value, PlayerSettings& s) {
          if (value != "auto" && !IsLanguageCode(value)) return false;
          s.Language = std::string(value);
          return true;
        },
        [](PlayerSettings& s) { s.Language = PlayerSettings{}.Language; },
        [](const PlayerSettings& s) {
          // Whatever a caller put in, the file only ever says what reads back.
          const std::string& l = s.Language;
          return IsLanguageCode(l) ? l : std::string("auto");
        }},
};

const Key* FindKey(std::string_view name) {
  for (const Key& key : kKeys) {
    if (key.Name == name) return &key;
  }
  return nullptr;
}

// What a warning says is used instead of a bad value.
std::string DefaultText(const Key& key) {
  const std::string text = key.Write(PlayerSettings{});
  return text.empty() ? "a centred window" : text;
}

// UTF-8 without NUL bytes: a UTF-16 file of plain ASCII is valid UTF-8 but for its NULs.
bool IsText(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    char32_t c = 0;
    if (bytes[at] == '\0' || !DecodeUtf8(bytes, at, c)) return false;
  }
  return true;
}

std::string WriteDocument(const std::filesystem::path& file, const SettingsDocument& document);

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // Every CR before the LF, so that a line written back with LF alone reads the same again.
    while (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

std::string ScalingText(Scaling scaling) {
  switch (scaling) {
    case Scaling::Sharp:
      return "sharp";
    case Scaling::Whole:
      return "whole";
    case Scaling::Smooth:
      break;
  }
  return "smooth";
}

SettingsDocument::SettingsDocument(std::string_view bytes) : lines_(SplitLines(bytes)) {}

void SettingsDocument::Set(const PlayerSettings& settings) { Put(settings, nullptr); }

void SettingsDocument::SetChanged(const PlayerSettings& before, const PlayerSettings& after) {
  std::array<bool, kKeys.size()> changed{};
  for (std::size_t i = 0; i < kKeys.size(); ++i)
    changed[i] = kKeys[i].Write(before) != kKeys[i].Write(after);
  Put(after, changed.data());
}

void SettingsDocument::Put(const PlayerSettings& settings, const bool* only) {
  std::array<bool, kKeys.size()> present{};
  std::vector<std::string> lines;
  lines.reserve(lines_.size() + kKeys.size());
  for (std::string& text : lines_) {
    const Line line = Classify(text);
    const Key* key = line.Kind == Line::Setting ? FindKey(line.Key) : nullptr;
    if (key != nullptr && only != nullptr && !only[key - kKeys.data()]) key = nullptr;
    if (key == nullptr) {
      lines.push_back(std::move(text));
      continue;
    }
    present[static_cast<std::size_t>(key - kKeys.data())] = true;
    const std::string value = key->Write(settings);
    if (value.empty()) continue;  // an unset window
    if (line.Value == value) {
      lines.push_back(std::move(text));  // as the player wrote it
    } else {
      // The indentation is kept, if the line stays short enough with it; the rest is ours.
      std::string rewritten = std::string(key->Name) + " = " + value;
      const std::size_t indentation = text.size() - TrimStart(text).size();
      if (indentation + rewritten.size() <= kMaxSettingsLineLength) {
        rewritten.insert(0, text, 0, indentation);
      }
      lines.push_back(std::move(rewritten));
    }
  }
  if (lines.empty()) {
    lines.emplace_back("# Tessaril: the player's settings. The game and tessaril-settings write");
    lines.emplace_back("# the values of the keys they change and keep every other line as it is.");
  }
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (present[i] || (only != nullptr && !only[i])) continue;
    const std::string value = kKeys[i].Write(settings);
    if (!value.empty()) lines.push_back(std::string(kKeys[i].Name) + " = " + value);
  }
  lines_ = std::move(lines);
}

std::string SettingsDocument::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}

LoadedSettings ReadPlayerSettings(std::string_view bytes, std::string_view fileName) {
  LoadedSettings loaded{{}, SettingsDocument(bytes), {}, {}};
  const std::vector<std::string>& lines = loaded.Document.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line line = Classify(lines[i]);
    const std::string where = std::string(fileName) + ":" + std::to_string(i + 1) + ": ";
    switch (line.Kind) {
      case Line::Empty:
      case Line::Comment:
        break;
      case Line::TooLong:
        loaded.Warnings.push_back(where + "line longer than " +
                                  std::to_string(kMaxSettingsLineLength) + " bytes; ignored");
        break;
      case Line::Malformed:
        loaded.Warnings.push_back(where + "'" + Shown(Trim(lines[i])) +
                                  "' is not a 'key = value' line; ignored");
        break;
      case Line::Setting:
        if (const Key* key = FindKey(line.Key)) {
          if (!key->Read(line.Value, loaded.Settings)) {
            key->Reset(loaded.Settings);
            loaded.Warnings.push_back(where + "bad value '" + Shown(line.Value) + "' for " +
                                      std::string(key->Name) + " (" + std::string(key->Allowed) +
                                      "); using " + DefaultText(*key));
          }
        }
        break;
    }
  }
  return loaded;
}

LoadedSettings ReadPlayerSettingsFile(const std::filesystem::path& file) {
  const std::string name = PathText(file);
  std::string bytes;
  std::string reason;
  if (!ReadFileBounded(file, bytes, kMaxSettingsFileSize + 1, reason)) {
    std::error_code ignored;
    if (std::filesystem::status(file, ignored).type() == std::filesystem::file_type::not_found) {
      return {};
    }
    return {{}, {}, {name + ": cannot be read (" + reason + "); using the defaults"}, reason};
  }
  if (bytes.size() > kMaxSettingsFileSize) {
    const std::string size = "larger than " + std::to_string(kMaxSettingsFileSize >> 10) + " KiB";
    return {{}, {}, {name + ": " + size + "; using the defaults"}, size};
  }
  // Rewritten, such a file would get lines of another encoding added to it, and its warnings
  // would echo bytes the terminal cannot show.
  if (!IsText(bytes))
    return {{}, {}, {name + ": not UTF-8 text; using the defaults"}, "not UTF-8 text"};
  return ReadPlayerSettings(bytes, name);
}

std::string WritePlayerSettingsFile(const std::filesystem::path& file, SettingsDocument& document,
                                    const PlayerSettings& settings) {
  document.Set(settings);
  return WriteDocument(file, document);
}

std::string UpdatePlayerSettingsFile(const std::filesystem::path& file,
                                     const PlayerSettings& before, const PlayerSettings& after,
                                     PlayerSettings* now) {
  LoadedSettings current = ReadPlayerSettingsFile(file);
  if (!current.Unreadable.empty()) {
    return "Cannot write '" + PathText(file) + "': it cannot be read (" + current.Unreadable +
           "), and is left as it is";
  }
  current.Document.SetChanged(before, after);
  const std::string error = WriteDocument(file, current.Document);
  if (error.empty() && now != nullptr)
    *now = ReadPlayerSettings(current.Document.Text(), PathText(file)).Settings;
  return error;
}

std::string PlayerSettingsFile::Save(const PlayerSettings& settings) {
  if (unreadable_) return {};
  std::string error = UpdatePlayerSettingsFile(file_, kept_, settings);
  if (error.empty()) kept_ = settings;
  return error;
}

namespace {

std::string WriteDocument(const std::filesystem::path& file, const SettingsDocument& document) {
  std::error_code error;
  MakeFolders(file.parent_path(), error);
  if (error) {
    return "Cannot write '" + PathText(file) + "': cannot make the folder '" +
           PathText(file.parent_path()) + "': " + ReasonOf(error);
  }
  try {
    WriteFileAtomically(file, document.Text());
  } catch (const FileWriteError& e) {
    return e.what();
  }
  return {};
}

}  // namespace

}  // namespace tessaril::formats
