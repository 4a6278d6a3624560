// What the page's panel (web/panel.js) asks of the game's own code, so that the page reads and
// writes the player's files as the game and the settings tool do, with no second reader or
// writer in JavaScript: the settings file, the records' clearing, the replays beside the
// records, and the game's verdict on a level or replay file before it is played. Each call
// answers in a string the page reads; the last answer stays valid until the next call.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "formats/Folders.h"
#include "formats/LevelFile.h"
#include "formats/LocaleLanguage.h"
#include "formats/PlayerSettings.h"
#include "formats/RecordReplays.h"
#include "formats/RecordsFile.h"
#include "formats/SystemLocale.h"
#include "game/levels/Levels.h"
#include "game/shell/Language.h"
#include "game/shell/Options.h"

namespace {

namespace formats = tessaril::formats;

std::string answer;

const char* Answer(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

const formats::Folders& Folders() {
  static const formats::Folders folders = formats::ProgramFolders();
  return folders;
}

std::filesystem::path RecordsFile() { return Folders().Own("rec.zlv"); }

// A JSON string's body.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

const char* ScalingName(formats::Scaling scaling) {
  switch (scaling) {
    case formats::Scaling::Sharp:
      return "sharp";
    case formats::Scaling::Whole:
      return "whole";
    case formats::Scaling::Smooth:
      break;
  }
  return "smooth";
}

// The settings as the panel last read or wrote them: its saves write onto the file only what
// the panel changed since, as the settings tool's do.
formats::PlayerSettings panelSettings;

}  // namespace

extern "C" {

// The language the game speaks in this run, by its own rule: the settings' choice, else the
// browser's (the page's LANG). Asked before the game starts.
EMSCRIPTEN_KEEPALIVE const char* tessaril_page_language() {
  const formats::LoadedSettings loaded = formats::ReadPlayerSettingsFile(Folders().Settings);
  return Answer(tessaril::ChooseLanguage(loaded.Settings.Language, "",
                                         formats::SystemLocaleEnvironment(),
                                         tessaril::AvailableLanguages(Folders().Locale()))
                    .code);
}

// The settings file as it is now, as JSON: the panel's values and, for a file that cannot be
// read (and so is never written), why.
EMSCRIPTEN_KEEPALIVE const char* tessaril_page_read_settings() {
  const formats::LoadedSettings loaded = formats::ReadPlayerSettingsFile(Folders().Settings);
  panelSettings = loaded.Settings;
  const formats::PlayerSettings& s = loaded.Settings;
  const std::string why =
      loaded.Unreadable.empty() || loaded.Warnings.empty() ? "" : loaded.Warnings.front();
  return Answer("{\"music\":" + std::string(s.Music ? "true" : "false") + ",\"musicVolume\":" +
                std::to_string(s.MusicVolume) + ",\"effects\":" + (s.Effects ? "true" : "false") +
                ",\"effectsVolume\":" + std::to_string(s.EffectsVolume) + ",\"scaling\":\"" +
                ScalingName(s.Scale) + "\",\"language\":" + Quoted(s.Language) +
                ",\"unreadable\":" + Quoted(why) + "}");
}

// Keeps the panel's values: onto the file as it is now, only what differs from what the panel
// last read or wrote. An empty answer on success, else the message naming the file and why.
EMSCRIPTEN_KEEPALIVE const char* tessaril_page_save_settings(int music, int musicVolume,
                                                             int effects, int effectsVolume,
                                                             const char* scaling,
                                                             const char* language) {
  formats::PlayerSettings after = panelSettings;
  after.Music = music != 0;
  after.MusicVolume = std::clamp(musicVolume, 0, 100);
  after.Effects = effects != 0;
  after.EffectsVolume = std::clamp(effectsVolume, 0, 100);
  const std::string_view scale = scaling;
  after.Scale = scale == "sharp"   ? formats::Scaling::Sharp
                : scale == "whole" ? formats::Scaling::Whole
                                   : formats::Scaling::Smooth;
  const std::string_view chosen = language;
  if (chosen == "auto" || formats::IsLanguageCode(chosen)) after.Language = chosen;
  formats::PlayerSettings now;
  const std::string error =
      formats::UpdatePlayerSettingsFile(Folders().Settings, panelSettings, after, &now);
  if (error.empty()) panelSettings = now;
  return Answer(tessaril::TerminalErrorMessage(error));
}

// The records emptied and their replays removed, as the settings tool does it: under the
// records' lock, which waits for the other tabs (Asyncify), so the page calls it before the
// game starts. An empty answer on success, else why.
EMSCRIPTEN_KEEPALIVE const char* tessaril_page_clear_records() {
  try {
    std::error_code ignored;  // the clearing says what is wrong
    formats::MakeFolders(Folders().Player, ignored);
    formats::ClearRecords(RecordsFile());
  } catch (const std::exception& e) {
    return Answer(tessaril::TerminalErrorMessage(e.what()));
  }
  return Answer("");
}

// The replays the player has, one a line, "KEY<TAB>FILE<TAB>NAME<TAB>SCORE": the last game's
// ("last", no name or score) and each record's that holds its record ("rec1" .. "rec5").
EMSCRIPTEN_KEEPALIVE const char* tessaril_page_replays() {
  std::string lines;
  std::error_code error;
  const std::filesystem::path last = formats::LastReplayFile(Folders().Player);
  if (std::filesystem::is_regular_file(last, error)) lines += "last\t" + last.string() + "\t\t\n";
  const formats::RecordsTable records = formats::ReadRecordsFile(RecordsFile());
  const auto beside = formats::ReplaysOfRecords(Folders().Player, records);
  for (int place = 0; place < formats::kPlaces; ++place) {
    const auto& file = beside[static_cast<std::size_t>(place)];
    if (!file) continue;
    lines += "rec" + std::to_string(place + 1) + "\t" + file->string() + "\t" +
             records.Names[static_cast<std::size_t>(place)] + "\t" +
             std::to_string(records.Scores[static_cast<std::size_t>(place)]) + "\n";
  }
  return Answer(lines);
}

// Why the game would not play `file` given with `option` ("--level" or "--replay"), in the
// game's own words; empty when it would. The page is stricter than the command line with a
// level in one way: a file the game would skip as no level at all (not even its count is a
// number: a picture, a replay) is refused here, as the player surely meant another file, where
// the command line plays it as a level with no bricks and names the fault on stderr.
EMSCRIPTEN_KEEPALIVE const char* tessaril_page_refusal(const char* option, const char* file) {
  const tessaril::Options options = tessaril::ParseOptions({option, file});
  if (const auto refused = tessaril::AnswerWithoutPlaying(options)) {
    std::string said = refused->Err;
    if (said.rfind("tessaril: ", 0) == 0) said.erase(0, 10);
    while (!said.empty() && said.back() == '\n') said.pop_back();
    return Answer(said);
  }
  if (std::string_view(option) == "--level") {
    const formats::LevelReadResult level = formats::ReadLevelFile(file);
    if (level.Error && level.DeclaredCount == 0) {
      return Answer(tessaril::TerminalErrorMessage(*tessaril::LevelFault(level)));
    }
  }
  return Answer("");
}

}  // extern "C"
