#include "game/platform/SdlMessageBox.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace tessaril {

void SdlMessageBox::ShowError(std::string_view title, std::string_view text) {
  std::cerr << title << ": " << text << "\n";
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "dummy") == 0) return;
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (driver == nullptr && requested != nullptr && std::strcmp(requested, "dummy") == 0) return;
  const std::string t(title), m(text);
  SDL_Window* parent = parent_ ? parent_() : nullptr;
  // Over a full-screen window the box could open behind it: show the pointer and let the box
  // stand alone if the parented one fails.
  const int shown = SDL_ShowCursor(SDL_QUERY);
  SDL_ShowCursor(SDL_ENABLE);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, t.c_str(), m.c_str(), parent) != 0 &&
      parent != nullptr)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, t.c_str(), m.c_str(), nullptr);
  SDL_ShowCursor(shown);
}

}  // namespace tessaril
