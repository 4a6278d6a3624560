// Tessaril: the SDL back end wired into the game core.
#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "formats/AtomicFile.h"
#include "formats/Folders.h"
#include "formats/OldLinks.h"
#include "formats/PlayerSettings.h"
#include "formats/SystemReason.h"
#include "game/engine/Random.h"
#include "game/platform/SdlMessageBox.h"
#include "game/platform/SdlPlatform.h"
#include "game/shell/Language.h"
#include "game/shell/MainForm.h"
#include "game/shell/Options.h"
#include "game/shell/ReplayFiles.h"
#include "game/shell/ReplayPlayer.h"
#include "game/shell/ReplayRecorder.h"

namespace {

// The message box echoes its text on stderr as "Tessaril: TEXT"; the terminal has had it once
// already, in its own language, so the echo is held back.
void ShowInBoxOnly(const std::string& text) {
  struct QuietStderr {
    std::streambuf* const buffer = std::cerr.rdbuf(nullptr);
    ~QuietStderr() {
      std::cerr.rdbuf(buffer);
      std::cerr.clear();
    }
  } quiet;
  tessaril::SdlMessageBox().ShowError("Tessaril", text);
}

// One of the program's own messages: in the player's language in the box, and on stderr in
// the terminal's (English where the locale is C or POSIX).
void ShowError(const char* english) {
  std::cerr << "Tessaril: " << tessaril::TerminalMessage(english) << "\n";
  ShowInBoxOnly(tessaril::Message(english));
}

namespace formats = tessaril::formats;

// The player's settings file, shared with the settings tool and the player's own editor: each
// save writes onto the file as it is then only what this game changed, so that what the others
// wrote meanwhile stays (formats::PlayerSettingsFile).
class SettingsFile final : public tessaril::SettingsStore {
 public:
  SettingsFile(std::filesystem::path file, const formats::LoadedSettings& loaded)
      : empty_(file.empty()), file_(std::move(file), loaded) {}
  std::string Save(const formats::PlayerSettings& settings) override {
    if (empty_)
      return tessaril::Fill(tessaril::M_("there is no folder to keep the settings in: %s"),
                            {formats::NoPlayersFolderReason()});
    return file_.Save(settings);
  }

 private:
  bool empty_;
  formats::PlayerSettingsFile file_;
};

// The settings never stop the game: each problem with them is a warning, said on stderr when
// the game is played, and the defaults stand in for what cannot be read.
formats::LoadedSettings ReadSettings(const std::filesystem::path& file) {
  formats::LoadedSettings loaded;
  if (file.empty()) return loaded;
  try {
    loaded = formats::ReadPlayerSettingsFile(file);
  } catch (const std::exception& e) {
    loaded = formats::LoadedSettings{};
    loaded.Warnings.push_back(formats::PathText(file) + ": " + e.what() +
                              "; the defaults are used");
    loaded.Unreadable = e.what();
  }
  return loaded;
}

// The window opens where the player left it, full screen or not, and the playfield is scaled as
// they chose; the loading window before it takes the scale the playfield will have.
void ShowAsTheSettingsSay(tessaril::SdlPlatform& platform, const formats::PlayerSettings& settings,
                          tessaril::TMainForm& form, bool fullScreen) {
  platform.Display().SetWindowPlacement(settings.Window);
  platform.Display().SetScaling(settings.Scale);
  platform.Display().SetOpensFullScreen(fullScreen);
  form.SetFullScreen(fullScreen);
}

// A window the player moved or resized opens there next time. Kept at the end rather than at
// every move: a drag is hundreds of moves.
void KeepTheWindowPlacement(tessaril::SdlPlatform& platform, const tessaril::TMainForm& form,
                            tessaril::SettingsStore& store) {
  const std::optional<formats::WindowPlacement> moved = platform.Display().MovedWindowPlacement();
  if (!moved) return;
  formats::PlayerSettings settings = form.Settings();
  settings.Window = *moved;
  const std::string error = store.Save(settings);
  if (!error.empty()) std::cerr << "tessaril: " << error << "; the window's place is not kept\n";
}

// The player's folder is where the games keep what they make, so a game needs one: it is made
// when missing, and the links an older version left in it go.
void PreparePlayerFolder(const formats::Folders& folders) {
  if (folders.Player.empty())
    throw std::runtime_error(
        tessaril::Fill(tessaril::M_("there is no folder for the player's files: %s"),
                       {formats::NoPlayersFolderReason()}));
  std::error_code error;
  formats::MakeFolders(folders.Player, error);
  if (error) {
    throw std::runtime_error(
        tessaril::Fill(tessaril::M_("cannot make the folder '%s': %s"),
                       {formats::PathText(folders.Player), formats::ReasonOf(error)}));
  }
  formats::RemoveOldLinks(folders);
}

// A recorded game played out on the machine's display and sound at its recorded speed. The
// player's records, settings and replays are left alone: the played game keeps its own records
// in memory, reads its levels from the replay, and nothing is saved or left on the disk.
// Exit codes: 0 played out (or left by the viewer), 2 a file the game refuses (said before any
// window opens, Options.cpp), 3 a playback that went another way than recorded, 1 a game that
// could not run (no display, not enough memory).
int PlayReplay(tessaril::SdlPlatform& platform, const std::filesystem::path& file,
               const tessaril::Options& options, const formats::Folders& folders,
               const formats::PlayerSettings& settings) {
  tessaril::ReplayPlayer player(formats::ReadReplayFile(file), platform.Get(), true);
  tessaril::TMainForm form(player.Platform(), player.Random(), folders);
  form.UseRecords(&player.Records());
  form.UseReplay(&player);
  form.UsePlayerSettings(settings, nullptr, &platform.Levels());
  ShowAsTheSettingsSay(platform, settings, form, options.Fullscreen);
  form.Start();
  if (!form.Closed()) player.Begin(form.Replayed());
  const int code = form.Run();
  if (!player.Error().empty()) {
    std::cerr << "tessaril: '" << formats::PathText(file) << "': " << player.Error() << "\n";
    return 3;
  }
  return code;
}
int Play(tessaril::SdlPlatform& platform, const tessaril::Options& options,
         const formats::Folders& folders, formats::LoadedSettings settings) {
  for (const std::string& warning : settings.Warnings)
    std::cerr << "tessaril: " << tessaril::TerminalErrorMessage(warning) << "\n";
  SettingsFile settingsFile(folders.Settings, settings);
  tessaril::Pcg32Random random;
  if (options.Replay)
    return PlayReplay(platform, *options.Replay, options, folders, settings.Settings);
  PreparePlayerFolder(folders);
  // Every game from the menu is recorded, and kept beside the records.
  tessaril::ReplayRecorder recorder(platform.Get(), random, folders.Player);
  tessaril::TMainForm form(recorder.Platform(), recorder.Random(), folders);
  form.UseReplay(&recorder);
  form.UsePlayerSettings(settings.Settings, &settingsFile, &platform.Levels());
  // --fullscreen and --windowed choose for this run only.
  ShowAsTheSettingsSay(platform, settings.Settings, form,
                       options.Fullscreen ? true
                       : options.Windowed ? false
                                          : settings.Settings.Fullscreen);
  // Named on the command line, the level is the player's file wherever it is: from the folder
  // the game was started in.
  if (options.FirstLevel) form.SetFirstLevelFile(std::filesystem::absolute(*options.FirstLevel));
  if (options.Demo) form.StartDemo(SDL_GetPerformanceCounter());
  form.Start();
  if (!form.Closed()) {
    if (options.Demo) {
      form.DXDrawMouseDown();
    } else if (options.FirstLevel) {
      form.StartFirstLevel();
    }
  }
  const int code = form.Run();
  KeepTheWindowPlacement(platform, form, settingsFile);
  return code;
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef __GLIBC__
  // Blocks of a megabyte and more (the two full-screen pictures and the files they are read
  // from) go back to the system when freed. glibc's default would raise that bound to the
  // largest block freed so far, so that after the first picture file every later one was read
  // into the heap, whose pages then stayed with the process for good. Smaller blocks stay in
  // the heap for reuse: buffers the renderer takes and gives back while drawing are not faulted
  // in anew every frame.
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 2 * 1024 * 1024);
#endif
  tessaril::formats::IgnoreFileSizeSignal();  // a save past ulimit -f fails with a message
  const tessaril::Options options =
      tessaril::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  // The language first, before anything is said: the settings' choice, unless --lang chooses
  // for this run.
  const formats::Folders folders = formats::ProgramFolders();
  formats::LoadedSettings settings = ReadSettings(folders.Settings);
  tessaril::SetUpLanguage(settings.Settings.Language, options.Lang, folders.Locale());
  if (const std::optional<tessaril::Answer> answer = tessaril::AnswerWithoutPlaying(options)) {
    std::cout << answer->Out << std::flush;
    std::cerr << answer->Err << std::flush;
    return answer->ExitCode;
  }
  try {
    tessaril::SdlPlatform platform;
    try {
      return Play(platform, options, folders, std::move(settings));
    } catch (const std::bad_alloc&) {
      // The message's own allocations are small; the game's big ones have been let go.
      ShowError(tessaril::M_("There is not enough memory to go on"));
      return 1;
    } catch (const std::exception& e) {
      platform.Get().messages.ShowError("Tessaril", e.what());
      return 1;
    }
  } catch (const std::exception& e) {
    // The platform itself could not start: no game window to put the message over.
    tessaril::SdlMessageBox().ShowError("Tessaril", e.what());
    return 1;
  } catch (...) {
    ShowError(tessaril::M_("Unknown error"));
    return 1;
  }
}
