#include "game/shell/Options.h"

#include <utility>

#include "formats/AtomicFile.h"
#include "formats/LevelFile.h"
#include "formats/ReplayFile.h"
#include "game/shell/ErrorText.h"
#include "game/shell/Language.h"

namespace tessaril {

namespace {

void SetError(Options& o, const char* message, std::vector<std::string> values = {}) {
  o.ErrorMessage = message;
  o.ErrorValues = std::move(values);
  o.Error = Fill(message, o.ErrorValues);
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options o;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--demo") {
      o.Demo = true;
    } else if (a == "--windowed") {
      o.Windowed = true;
      o.Fullscreen = false;
    } else if (a == "--fullscreen") {
      o.Fullscreen = true;
      o.Windowed = false;
    } else if (a == "--help" || a == "-h") {
      o.Help = true;
    } else if (a == "--version") {
      o.Version = true;
    } else if (a == "--level") {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        SetError(o, M_("--level needs a level file"));
        return o;
      }
      o.FirstLevel = formats::PathOf(arguments[++i]);
    } else if (a.rfind("--level=", 0) == 0 && a.size() > 8) {
      o.FirstLevel = formats::PathOf(a.substr(8));
    } else if (a == "--lang" || a.rfind("--lang=", 0) == 0) {
      const bool joined = a.size() > 6;
      if (!joined && i + 1 >= arguments.size()) {
        SetError(o, M_("--lang needs ru, en or auto"));
        return o;
      }
      o.Lang = joined ? a.substr(7) : arguments[++i];
      if (!IsLanguageChoice(o.Lang)) {
        SetError(o,
                 M_("unknown language '%s' for --lang (ru, en, another language's code or auto)"),
                 {o.Lang});
        return o;
      }
    } else if (a == "--replay" && i + 1 < arguments.size() && !arguments[i + 1].empty()) {
      o.Replay = formats::PathOf(arguments[++i]);
    } else if (a.rfind("--replay=", 0) == 0 && a.size() > 9) {
      o.Replay = formats::PathOf(a.substr(9));
    } else {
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

std::optional<Answer> AnswerWithoutPlaying(const Options& options) {
  if (!options.Error.empty()) {
    Answer a = Failure(2, Fill(TerminalMessage(options.ErrorMessage), options.ErrorValues));
    a.Err += UsageText();
    return a;
  }
  if (options.Help) return ToStdout(UsageText());
  if (options.Version) return ToStdout(std::string(kVersionText) + "\n");
  if (options.FirstLevel) {
    // Read as the game will read it. A file that cannot be read must not quietly give way to
    // the shipped levels; an empty one is a level with no bricks, cleared at once.
    const formats::LevelReadResult level = formats::ReadLevelFile(*options.FirstLevel);
    if (!level.Opened) {
      return Failure(
          2, Fill(TerminalMessage(M_("cannot read the level file '%s': %s")),
                  {formats::PathText(*options.FirstLevel), TerminalErrorMessage(level.OpenError)}));
    }
  }
  if (options.Replay) {
    // Read before any window opens: a replay that cannot be trusted is never played at all.
    try {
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
