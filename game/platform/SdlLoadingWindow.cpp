/*
 * Shows a borderless window with the title picture and a progress bar while the game loads. Show
 * builds window, renderer and title texture anew, SetProgress stores the values and repaints, and
 * Close releases everything. When the window or its renderer cannot be made, painting does nothing
 * and loading carries on.
 */
#include "game/platform/SdlLoadingWindow.h"

#include <algorithm>
#include <iostream>

#include "game/platform/PictureTextures.h"

namespace tessaril {
namespace {

constexpr float kOpacity = 200 / 255.0f;

}  // namespace

SdlLoadingWindow::~SdlLoadingWindow() { Close(); }

int SdlLoadingWindow::FillWidth(int value, int maxValue, int barWidth) {
  // Without a maximum the bar is empty, which also avoids dividing by zero. Otherwise 30 of 120 on
  // a bar 400 wide fills 400 * 30 / 120 = 100, and 150 of 120 is clamped to the full 400.
  if (maxValue <= 0) return 0;
  const int clamped = std::clamp(value, 0, maxValue);
  return barWidth * clamped / maxValue;
}

void SdlLoadingWindow::Show(const Bitmap& title) {
  Close();
  scale_ = WindowScale(scaleOf_ ? scaleOf_() : 1);
  window_.reset(SDL_CreateWindow("LOADING ZELVORIN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 scale_.Length(kWidth), scale_.Length(kHeight),
                                 SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR));
  if (!window_) {
    // The loading goes on without its window.
    std::cerr << "tessaril: cannot show the loading window: " << SDL_GetError() << "\n";
    return;
  }
  SDL_SetWindowOpacity(window_.get(), kOpacity);  // where the system cannot, it stays opaque
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    // A window that nothing can paint is taken away again.
    window_.reset();
    return;
  }
  title_ = MakePictureTexture(renderer_.get(), title, false, 0);
  if (title_) SDL_SetTextureScaleMode(title_.get(), SDL_ScaleModeLinear);
  Paint();
}

void SdlLoadingWindow::SetProgress(int value, int maxValue) {
  value_ = value;
  maxValue_ = maxValue;
  Paint();
}

void SdlLoadingWindow::Paint() {
  if (!renderer_) return;
  SDL_Renderer* r = renderer_.get();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  if (title_) {
    const SDL_Rect all = scale_.Rect({0, 0, kWidth, kHeight});
    SDL_RenderCopy(r, title_.get(), nullptr, &all);
  }
  const SDL_Rect bar = scale_.Rect(kBar);
  SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
  SDL_RenderFillRect(r, &bar);
  const SDL_Rect fill{bar.x, bar.y, FillWidth(value_, maxValue_, bar.w), bar.h};
  if (fill.w > 0) {
    SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
    SDL_RenderFillRect(r, &fill);
  }
  SDL_RenderPresent(r);
  // The loading step does not return to the main loop: let the system see the window now.
  SDL_PumpEvents();
}

Bitmap SdlLoadingWindow::ReadWindow() { return ReadRenderTarget(renderer_.get()); }

void SdlLoadingWindow::Close() {
  // The order matters: destroying a renderer also frees its textures, so the title must go before
  // it, and the renderer before its window.
  title_.reset();
  renderer_.reset();
  window_.reset();
}

}  // namespace tessaril
