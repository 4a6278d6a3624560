/*
 * Swallows every drawing and present call and answers the core's questions with fixed sizes,
 * success or a computed text width, adding no state of its own, so calls may come in any order.
 */
#pragma once
// A display that draws nothing: what the core's own work costs, without any drawing.
#include <cstdint>
#include <string_view>

#include "game/machine/Platform.h"

namespace tessaril::bench {

class NullDisplay final : public Display {
 public:
  int SurfaceWidth() const override { return 800; }
  int SurfaceHeight() const override { return 600; }
  void DrawImage(const PictureItem&, int, int, int) override {}
  // Together with InitializeDisplay, which reports success for either argument, this never tells
  // the caller that drawing is unavailable.
  bool CanDraw() const override { return true; }
  bool InitializeDisplay(bool) override { return true; }
  void FinalizeDisplay() override {}
  void FillSurface(std::uint32_t) override {}
  void DrawImageAdd(const PictureItem&, Rect, int, int) override {}
  void DrawImageRotate(const PictureItem&, int, int, int, int, int, double, double, int) override {}
  void DrawImageWave(const PictureItem&, int, int, int, int, int, int, int, int) override {}
  void TextOut(int, int, std::string_view, const FontSpec&) override {}
  int TextWidth(std::string_view text, const FontSpec&) override {
    // Counts bytes, not characters, and ignores the font: "Score" gives 8 * 5 = 40, empty text 0.
    return 8 * static_cast<int>(text.size());
  }
  void Flip() override {}
  void PresentStill(bool) override {}
  void HidePointer() override {}
  void SetCaption(std::string_view) override {}
};

}  // namespace tessaril::bench
