// Tessaril: the SDL back end wired into the game core.
#include <SDL.h>

#include <exception>
#include <iostream>

#include "formats/AtomicFile.h"
#include "game/engine/Random.h"
#include "game/platform/SdlMessageBox.h"
#include "game/platform/SdlPlatform.h"
#include "game/shell/MainForm.h"

int main(int /*argc*/, char* /*argv*/[]) {
  tessaril::formats::IgnoreFileSizeSignal();  // a save past ulimit -f fails with a message
  try {
    tessaril::SdlPlatform platform;
    try {
      tessaril::Pcg32Random random;
      tessaril::TMainForm form(platform.Get(), random);
      form.Start();
      return form.Run();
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
