#include "game/platform/SdlWindow.h"

#include <iostream>

#include "game/drawing/Letterbox.h"

namespace tessaril {

bool SdlWindow::Open(bool fullScreen) {
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_.reset(SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 kPlayfieldWidth, kPlayfieldHeight, flags));
  if (!window_) {
    std::cerr << "tessaril: cannot open the game window: " << SDL_GetError() << "\n";
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), kPlayfieldWidth / 4, kPlayfieldHeight / 4);
  SDL_AddEventWatch(&SdlWindow::Watch, this);
  return true;
}

void SdlWindow::Close() {
  if (window_) SDL_DelEventWatch(&SdlWindow::Watch, this);
  window_.reset();
}

bool SdlWindow::SwitchMode(bool fullScreen) {
  SDL_Window* w = window_.get();
  if (fullScreen == FullScreen()) return true;
  if (fullScreen) {
    SDL_Rect placement{};
    SDL_GetWindowPosition(w, &placement.x, &placement.y);
    SDL_GetWindowSize(w, &placement.w, &placement.h);
    storedPlacement_ = placement;
    if (SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      std::cerr << "tessaril: cannot switch to full screen: " << SDL_GetError() << "\n";
      return false;
    }
  } else {
    if (SDL_SetWindowFullscreen(w, 0) != 0) {
      std::cerr << "tessaril: cannot switch to a window: " << SDL_GetError() << "\n";
      return false;
    }
    // The first time out of full screen there is no stored placement: the window keeps the
    // one it has.
    if (storedPlacement_) {
      SDL_SetWindowSize(w, storedPlacement_->w, storedPlacement_->h);
      SDL_SetWindowPosition(w, storedPlacement_->x, storedPlacement_->y);
    }
  }
  return true;
}

void SdlWindow::ShowAndRaise() {
  SDL_ShowWindow(window_.get());
  SDL_RaiseWindow(window_.get());
}

Uint32 SdlWindow::Id() const { return window_ ? SDL_GetWindowID(window_.get()) : 0; }

bool SdlWindow::FullScreen() const {
  return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetCaption(std::string_view caption) {
  caption_ = std::string(caption);
  if (window_) SDL_SetWindowTitle(window_.get(), caption_.c_str());
}

int SdlWindow::RefreshRate() const {
  SDL_DisplayMode mode{};
  return window_ && SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 ? mode.refresh_rate : 0;
}

PixelPoint SdlWindow::ToPlayfield(int x, int y) const {
  int width = kPlayfieldWidth, height = kPlayfieldHeight;
  if (window_) SDL_GetWindowSize(window_.get(), &width, &height);
  return OutputToPlayfield(FitPlayfield(width, height), x, y);
}

bool SdlWindow::TakeExposed() {
  const bool exposed = exposed_;
  exposed_ = false;
  return exposed;
}

int SdlWindow::Watch(void* self, SDL_Event* event) {
  auto* window = static_cast<SdlWindow*>(self);
  if (event->type == SDL_WINDOWEVENT && event->window.windowID == window->Id()) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        window->exposed_ = true;
        break;
      default:
        break;
    }
  }
  return 1;
}

}  // namespace tessaril
