/*
 * Turns the command line into an Options value, then settles whether the program answers in the
 * terminal instead of playing. Parsing goes left to right over two tables, one of bare switches
 * and one of options with a value, and stops at the first fault, which it leaves in the Options
 * rather than throwing. The second step takes that result: a fault, a help or version request, or
 * a level or replay file that cannot be read gives an Answer, and an empty optional means play can
 * go ahead. A new option needs a row in one of the tables and a mention in the usage text.
 */
#include "game/shell/Options.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "formats/AtomicFile.h"
#include "formats/LevelFile.h"
#include "formats/ReplayFile.h"
#include "game/shell/Language.h"

namespace tessaril {

namespace {

// Keeps the unfilled message and its values beside the filled text, so the message can be put
// through TerminalMessage later. A non-empty Error is what marks the parse as failed.
void SetError(Options& o, const char* message, std::vector<std::string> values = {}) {
  o.ErrorMessage = message;
  o.ErrorValues = std::move(values);
  // Fills from o.ErrorValues because values has already been moved from.
  o.Error = Fill(message, o.ErrorValues);
}

// The options without a value.
struct Switch {
  std::string_view name;
  void (*set)(Options&);
};
// Names are compared whole, so "--demo=1" matches no row here and ends as an unknown option. The
// two display switches each clear the other's flag, so the last one given wins.
const Switch kSwitches[] = {
    {"--demo", [](Options& o) { o.Demo = true; }},
    {"--windowed",
     [](Options& o) {
       o.Windowed = true;
       o.Fullscreen = false;
     }},
    {"--fullscreen",
     [](Options& o) {
       o.Fullscreen = true;
       o.Windowed = false;
     }},
    {"--help", [](Options& o) { o.Help = true; }},
    {"-h", [](Options& o) { o.Help = true; }},
    {"--version", [](Options& o) { o.Version = true; }},
};

// The options with a value, given as "--name VALUE" or "--name=VALUE". A file's name cannot be
// empty; a language is checked once taken, and an empty one is unknown.
struct ValueOption {
  std::string_view name;
  bool emptyIsMissing;
  void (*take)(Options&, std::string value);
  bool (*valid)(const std::string& value);  // nullptr: any value
  // Must be set wherever valid is, as a refused value is reported with it; its one '%s' takes that
  // value.
  const char* invalid;                      // the message for a value that is not valid
};
const ValueOption kValueOptions[] = {
    {"--level", true, [](Options& o, std::string v) { o.FirstLevel = formats::PathOf(v); }, nullptr,
     nullptr},
    {"--lang", false, [](Options& o, std::string v) { o.Lang = std::move(v); },
     [](const std::string& v) { return IsLanguageChoice(v); },
     M_("unknown language '%s' for --lang (ru, en, another language's code or auto)")},
    {"--replay", true, [](Options& o, std::string v) { o.Replay = formats::PathOf(v); }, nullptr,
     nullptr},
};

// Whether arguments[i] is this option, and with a value or without; a separate value moves i
// past it.
enum class Given { Not, WithoutValue, WithValue };
// With "--level", n is 7: "--level=a.lev" has '=' at index 7 and gives "a.lev", while "--levels"
// has 's' there and is Not this option.
Given ValueOf(const ValueOption& option, const std::vector<std::string>& arguments, std::size_t& i,
              std::string& value) {
  const std::string& a = arguments[i];
  const std::size_t n = option.name.size();
  if (a == option.name) {
    // With no argument left the value is missing even for an option that accepts an empty one.
    if (i + 1 >= arguments.size()) return Given::WithoutValue;
    // The next argument is taken whatever it looks like: "--level --demo" names a file "--demo"
    // and starts no demo.
    value = arguments[++i];
  } else if (a.size() > n && a.compare(0, n, option.name) == 0 && a[n] == '=') {
    value = a.substr(n + 1);
  } else {
    return Given::Not;
  }
  // "--level=" counts as having no value, but "--lang=" goes on with an empty one, which the
  // language check then judges.
  return value.empty() && option.emptyIsMissing ? Given::WithoutValue : Given::WithValue;
}

}  // namespace

// Expects the arguments without the program's own name, since element 0 is parsed like the rest.
// On a fault, the options set before it stay set in the result.
Options ParseOptions(const std::vector<std::string>& arguments) {
  Options o;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    const auto flag = std::find_if(std::begin(kSwitches), std::end(kSwitches),
                                   [&](const Switch& s) { return s.name == a; });
    if (flag != std::end(kSwitches)) {
      flag->set(o);
      continue;
    }
    bool known = false;
    for (const ValueOption& option : kValueOptions) {
      std::string value;
      // May advance i onto a separate value; the loop's own ++i then steps past it.
      const Given given = ValueOf(option, arguments, i, value);
      if (given == Given::Not) continue;
      known = true;
      if (given == Given::WithoutValue) {
        SetError(o, M_("%s needs a value"), {std::string(option.name)});
        return o;
      }
      const bool valid = option.valid == nullptr || option.valid(value);
      // Copies the value into the error before the next line moves it away. The value is stored
      // even when refused, so Lang can hold an unknown language beside the error.
      if (!valid) SetError(o, option.invalid, {value});
      option.take(o, std::move(value));
      if (!valid) return o;
      // Needed because i may now stand on the value: after "--level --lang=en" the next row would
      // otherwise read the file name as a language option.
      break;
    }
    // Bare words end here too: a level file given without "--level" is an unknown option.
    if (!known) {
      SetError(o, M_("unknown option '%s'"), {a});
      return o;
    }
  }
  return o;
}

namespace {

Answer ToStdout(std::string text) {
  Answer a;
  a.Out = std::move(text);
  return a;
}

// An error on stderr in the command line's form, "tessaril: TEXT".
Answer Failure(int exitCode, const std::string& text) {
  Answer a;
  a.ExitCode = exitCode;
  a.Err = "tessaril: " + text + "\n";
  return a;
}

}  // namespace

// The order decides what wins. A faulty command line is reported even if "--help" came before the
// fault, and help or version is answered without touching the level or replay file.
std::optional<Answer> AnswerWithoutPlaying(const Options& options) {
  if (!options.Error.empty()) {
    // Error already has its values in it, so the text is built again from the unfilled message.
    Answer a = Failure(2, Fill(TerminalMessage(options.ErrorMessage), options.ErrorValues));
    // The usage is added after Fill has run, so the percent signs in its paths are not taken for
    // places to fill. Only command line faults get it; an unreadable file gets its one message.
    a.Err += UsageText();
    return a;
  }
  if (options.Help) return ToStdout(UsageText());
  if (options.Version) return ToStdout(std::string(kVersionText) + "\n");
  if (options.FirstLevel) {
    // Read as the game will read it. A file that cannot be read must not quietly give way to
    // the shipped levels; an empty one is a level with no bricks, cleared at once.
    const formats::LevelReadResult level = formats::ReadLevelFile(*options.FirstLevel);
    // Only a failure to open stops the start; the level's content is not judged here.
    if (!level.Opened) {
      return Failure(
          2, Fill(TerminalMessage(M_("cannot read the level file '%s': %s")),
                  {formats::PathText(*options.FirstLevel), TerminalErrorMessage(level.OpenError)}));
    }
  }
  if (options.Replay) {
    // Read before any window opens: a replay that cannot be trusted is never played at all.
    try {
      // The result is dropped, as the call is made only for the exception it throws on a bad
      // replay. Other exception types pass through to the caller.
      formats::ReadReplayFile(*options.Replay);
    } catch (const formats::ReplayReadError& e) {
      return Failure(2, Fill(TerminalMessage(M_("cannot play the replay %s")),
                             {TerminalErrorMessage(e.what())}));
    }
  }
  return std::nullopt;
}

// Where the player's files are, as the system keeps them (formats/Folders<System>.cpp).
const char* PlayersFilesText() {
#ifdef _WIN32
  return M_(
      "The game reads its pictures, music and levels from the folder the program is\n"
      "in. What you make is kept in your own folder, %APPDATA%\\Tessaril (in a portable\n"
      "copy, player\\ beside the program): the records (rec.zlv), the replays and your\n"
      "levels. A level there, such as levels\\lev1.lev, replaces the game's level of\n"
      "that name for you; delete it to get the game's back. FILE is named from the\n"
      "current folder. M and S turn the music and the sound effects on or off; these\n"
      "and the other player's options are kept in tessaril.conf in that folder.\n");
#else
  return M_(
      "The game reads its pictures, music and levels from its data folder, found from\n"
      "where the program is. What you make is kept in your own folder,\n"
      "$XDG_DATA_HOME/tessaril (by default ~/.local/share/tessaril): the records\n"
      "(rec.zlv), the replays and your levels. A level there, such as levels/lev1.lev,\n"
      "replaces the game's level of that name for you; delete it to get the game's\n"
      "back. FILE is named from the current folder. M and S turn the music and the\n"
      "sound effects on or off; these and the other player's options are kept in\n"
      "$XDG_CONFIG_HOME/tessaril/tessaril.conf (by default ~/.config/tessaril).\n");
#endif
}

std::string UsageText() {
  // Two messages joined, because the part on the player's files differs by system while the option
  // list is the same on both.
  return TerminalMessage(
             M_("usage: tessaril [--fullscreen | --windowed] [--demo] [--level FILE] [--lang "
                "LANG]\n"
                "                [--replay FILE] [--help] [--version]\n"
                "\n"
                "  --fullscreen       start in full screen this time\n"
                "  --windowed         start in a window this time (Alt+Enter switches; the next "
                "start\n"
                "                     follows the last switch, else full screen)\n"
                "  --demo             the paddle plays by itself; any key or click takes over;\n"
                "                     its games never enter the records\n"
                "  --level FILE       start a new game at once whose first level is FILE\n"
                "  --replay FILE      play out the game recorded in FILE (the game keeps its own\n"
                "                     in replays/: last, rec1 .. rec5); nothing is saved\n"
                "  --lang LANG        the language this time: ru (Russian), en (English) or auto\n"
                "                     (the locale's); else the settings' language key, else auto\n"
                "  --help             show this text\n"
                "  --version          show the version\n"
                "\n")) +
         TerminalMessage(PlayersFilesText());
}

}  // namespace tessaril
