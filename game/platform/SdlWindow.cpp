#include "game/platform/SdlWindow.h"

#include <iostream>
#include <vector>

#include "game/drawing/Letterbox.h"
#include "game/platform/PageCanvas.h"
#include "game/platform/SurfaceView.h"

namespace tessaril {

namespace {

constexpr int kMinimumWidth = kPlayfieldWidth / 4, kMinimumHeight = kPlayfieldHeight / 4;

std::vector<PixelRect> Screens() {
  std::vector<PixelRect> screens;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0) screens.push_back(FromSdl(bounds));
  }
  return screens;
}

}  // namespace

bool SdlWindow::Open(bool fullScreen, std::optional<PixelRect> placement) {
  if (kInPage) return OpenInPage(fullScreen);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (placement && !PlacementUsable(*placement, Screens())) placement.reset();
  const int x = placement ? placement->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = placement ? placement->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int w = placement ? placement->w : kPlayfieldWidth;
  const int h = placement ? placement->h : kPlayfieldHeight;
  window_.reset(SDL_CreateWindow(caption_.c_str(), x, y, w, h, flags));
  if (!window_) {
    std::cerr << "tessaril: cannot open the game window: " << SDL_GetError() << "\n";
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), kMinimumWidth, kMinimumHeight);
  // Where the window goes when full screen is left, and what a placement at the end is
  // compared with; SDL has worked out the centre by now.
  SDL_Rect at{};
  SDL_GetWindowPosition(window_.get(), &at.x, &at.y);
  SDL_GetWindowSize(window_.get(), &at.w, &at.h);
  if (fullScreen) {
    at = placement ? ToSdl(*placement) : at;
    if (!placement) {
      // Full screen from the start: SDL reports the screen, not the window to come back to.
      SDL_Rect screen{};
      if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_.get()), &screen) != 0)
        screen = SDL_Rect{0, 0, kPlayfieldWidth, kPlayfieldHeight};
      at =
          SDL_Rect{screen.x + (screen.w - kPlayfieldWidth) / 2,
                   screen.y + (screen.h - kPlayfieldHeight) / 2, kPlayfieldWidth, kPlayfieldHeight};
    }
    storedPlacement_ = at;
  }
  openedAt_ = FromSdl(at);
  SDL_AddEventWatch(&SdlWindow::Watch, this);
  return true;
}

PixelRect SdlWindow::OpeningSize(bool fullScreen, std::optional<PixelRect> placement) {
  // The page's window is the playfield's canvas, which the browser stretches.
  if (kInPage) return {0, 0, kPlayfieldWidth, kPlayfieldHeight};
  if (placement && !PlacementUsable(*placement, Screens())) placement.reset();
  if (fullScreen) {
    // The screen the window opens on: the one under the placement's centre, else the first.
    int index = 0;
    if (placement) {
      const SDL_Point centre{placement->x + placement->w / 2, placement->y + placement->h / 2};
      const int count = SDL_GetNumVideoDisplays();
      for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) index = i;
      }
    }
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(index, &screen) == 0) return {0, 0, screen.w, screen.h};
  }
  if (placement) return {0, 0, placement->w, placement->h};
  return {0, 0, kPlayfieldWidth, kPlayfieldHeight};
}

PixelRect SdlWindow::Size() const {
  PixelRect size{0, 0, kPlayfieldWidth, kPlayfieldHeight};
  if (window_) SDL_GetWindowSize(window_.get(), &size.w, &size.h);
  return size;
}

bool SdlWindow::OpenInPage(bool fullScreen) {
  window_.reset(SDL_CreateWindow(caption_.c_str(), 0, 0, kPlayfieldWidth, kPlayfieldHeight, 0));
  if (!window_) {
    std::cerr << "tessaril: cannot open the game window: " << SDL_GetError() << "\n";
    return false;
  }
  openedAt_ = PixelRect{0, 0, kPlayfieldWidth, kPlayfieldHeight};
  if (fullScreen) SetPageFullScreen(true);
  SDL_AddEventWatch(&SdlWindow::Watch, this);
  return true;
}

void SdlWindow::Close() {
  if (window_) SDL_DelEventWatch(&SdlWindow::Watch, this);
  window_.reset();
  storedPlacement_.reset();
  framePlacement_.reset();
  openedAt_.reset();
}

std::optional<PixelRect> SdlWindow::Placement() const {
  if (!window_) return std::nullopt;
  if (FullScreen()) return framePlacement_ ? framePlacement_ : openedAt_;
  return FramePlacement();
}

// SDL gives the position of the window's inside, but a window manager puts a new window's frame
// where it was asked to: kept as the inside, a window would creep down and right by its title
// bar every run. Without a frame (or where SDL cannot tell) the two are the same.
PixelRect SdlWindow::FramePlacement() const {
  SDL_Rect at{};
  SDL_GetWindowPosition(window_.get(), &at.x, &at.y);
  SDL_GetWindowSize(window_.get(), &at.w, &at.h);
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) == 0) {
    at.x -= left;
    at.y -= top;
  }
  return FromSdl(at);
}

std::optional<PixelRect> SdlWindow::MovedPlacement() const {
  const std::optional<PixelRect> now = Placement();
  if (!now || !openedAt_ || *now == *openedAt_) return std::nullopt;
  return now;
}

bool SdlWindow::SwitchMode(bool fullScreen) {
  if (kInPage) {
    SetPageFullScreen(fullScreen);
    return true;
  }
  SDL_Window* w = window_.get();
  if (fullScreen == FullScreen()) return true;
  if (fullScreen) {
    SDL_Rect placement{};
    SDL_GetWindowPosition(w, &placement.x, &placement.y);
    SDL_GetWindowSize(w, &placement.w, &placement.h);
    storedPlacement_ = placement;
    framePlacement_ = FramePlacement();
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
  if (kInPage) return window_ && PageFullScreen();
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

PixelPoint SdlWindow::ToPlayfield(int x, int y, formats::Scaling scaling) const {
  const PixelRect size = Size();
  return OutputToPlayfield(PlacePlayfield(scaling, size.w, size.h), x, y);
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
