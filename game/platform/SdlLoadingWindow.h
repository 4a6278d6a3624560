#pragma once
// The loading window: a borderless 320 x 150 window in the middle of the screen, slightly
// see-through, showing the title picture and the progress bar Gauge1 (red on blue). It is laid
// out for the 800 x 600 playfield and shown at the scale the playfield is drawn at (the title
// picture stretched smoothly, the bar at its scaled place), so it keeps its share of the screen.
#include <SDL.h>

#include <functional>
#include <utility>

#include "game/machine/Platform.h"
#include "game/platform/SdlHandles.h"
#include "game/platform/WindowScale.h"

namespace tessaril {

class SdlLoadingWindow final : public LoadingWindowView {
 public:
  static constexpr int kWidth = 320, kHeight = 150;
  static constexpr SDL_Rect kBar{20, 91, 279, 28};

  // `scale` gives the playfield's scale when the window is shown; without it, 1.
  explicit SdlLoadingWindow(std::function<double()> scale = {}) : scaleOf_(std::move(scale)) {}
  ~SdlLoadingWindow() override;
  SdlLoadingWindow(const SdlLoadingWindow&) = delete;
  SdlLoadingWindow& operator=(const SdlLoadingWindow&) = delete;

  void Show(const Bitmap& title) override;
  void SetProgress(int value, int maxValue) override;
  void Close() override;

  bool Shown() const { return window_ != nullptr; }
  // The filled width of a bar of barWidth pixels for a value of a range, clamped to the range.
  static int FillWidth(int value, int maxValue, int barWidth = kBar.w);
  // The window's pixels as last painted (for tests); empty when not shown.
  Bitmap ReadWindow();

 private:
  void Paint();

  std::function<double()> scaleOf_;
  WindowScale scale_;
  sdl::WindowPtr window_;
  sdl::RendererPtr renderer_;
  sdl::TexturePtr title_;
  int value_ = 0;
  int maxValue_ = 50;
};

}  // namespace tessaril
