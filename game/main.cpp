// Tessaril: the SDL back end wired into the game core.
#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "formats/AtomicFile.h"
#include "game/engine/Random.h"
#include "game/platform/SdlMessageBox.h"
#include "game/platform/SdlPlatform.h"
#include "game/shell/MainForm.h"
#include "game/shell/Options.h"

namespace {

// Help, the version or a command line that cannot be understood end the program before any
// window opens; returns the exit code then.
std::optional<int> AnswerWithoutPlaying(const tessaril::Options& options) {
  if (!options.Error.empty()) {
    std::cerr << "tessaril: " << options.Error << "\n" << tessaril::UsageText();
    return 2;
  }
  if (options.Help) {
    std::cout << tessaril::UsageText();
    return 0;
  }
  if (options.Version) {
    std::cout << tessaril::kVersionText << "\n";
    return 0;
  }
  return std::nullopt;
}

int Play(tessaril::SdlPlatform& platform, const tessaril::Options& options) {
  tessaril::Pcg32Random random;
  tessaril::TMainForm form(platform.Get(), random);
  form.FullScreen = !options.Windowed;
  if (options.FirstLevel) form.SetFirstLevelFile(*options.FirstLevel);
  if (options.Demo) form.StartDemo(SDL_GetPerformanceCounter());
  form.Start();
  if (!form.Closed()) {
    if (options.Demo) {
      form.DXDrawMouseDown();
    } else if (options.FirstLevel) {
      form.StartFirstLevel();
    }
  }
  return form.Run();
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
  if (const std::optional<int> code = AnswerWithoutPlaying(options)) return *code;
  try {
    tessaril::SdlPlatform platform;
    try {
      return Play(platform, options);
    } catch (const std::exception& e) {
      platform.Get().messages.ShowError("Tessaril", e.what());
      return 1;
    }
  } catch (const std::exception& e) {
    // The platform itself could not start: no game window to put the message over.
    tessaril::SdlMessageBox().ShowError("Tessaril", e.what());
    return 1;
  } catch (...) {
    tessaril::SdlMessageBox().ShowError("Tessaril", "Unknown error");
    return 1;
  }
}
