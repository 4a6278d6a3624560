#pragma once
// Error messages: the system's simple message box over the game window, and the same text on
// stderr. Headless (the dummy video driver) only stderr: no dialog may wait for a click there.
// While the box is up, SIGTERM and SIGINT close it and then reach the game as at any other
// moment, and the box never outlives the game (Linux).
#include <SDL.h>

#include <functional>
#include <utility>

#include "game/machine/Platform.h"

namespace tessaril {

class SdlMessageBox final : public MessageBox {
 public:
  // parent: the window the box belongs to (may give nullptr).
  explicit SdlMessageBox(std::function<SDL_Window*()> parent = {}) : parent_(std::move(parent)) {}
  // Shows `english` in the player's language (ErrorMessage()) and echoes it on stderr in the
  // terminal's (TerminalErrorMessage()).
  void ShowError(std::string_view title, std::string_view english) override;

 private:
  std::function<SDL_Window*()> parent_;
};

}  // namespace tessaril
