/*
 * Turns the game's drawing calls into recorded operations and decides when their result reaches
 * the window. Record fills drawList_, Flush has the back buffer draw it and collect the changed
 * rectangles in unpresented_, and Present waits for the frame's turn before handing those to the
 * presenter. A moving frame ends with Flip; a standing one goes through PresentStill or
 * PresentStillWhole, which remember what they showed until Flip clears that. InitializeDisplay has
 * to succeed once before drawing calls have an effect.
 */
#include "game/platform/SdlDisplay.h"

#include <utility>

#include "game/drawing/Letterbox.h"
#include "game/platform/PageCanvas.h"
#include "game/platform/SurfaceView.h"

namespace tessaril {
namespace {

// An unchanged still is sent again after 100 ms at the earliest; the calls in between sleep 10 ms
// each, so roughly ten of them pass per repaint.
constexpr Uint64 kStillRepaintMs = 100;
constexpr Uint32 kStillWaitMs = 10;
// In the browser each paced frame waits, for nothing if need be: SDL's wait returns to the page
// (Asyncify), which only then shows the canvas and hands over input.
#ifdef __EMSCRIPTEN__
constexpr bool kWaitEveryFrame = true;
#else
constexpr bool kWaitEveryFrame = false;
#endif

}  // namespace

SdlDisplay::SdlDisplay(FontLibrary& fonts)
    : back_(fonts),
      presenter_(fonts),
      frameLog_(FrameLog::FromEnvironment()),
      frameDump_(FrameDump::FromEnvironment()) {}

int SdlDisplay::SurfaceWidth() const { return kPlayfieldWidth; }
int SdlDisplay::SurfaceHeight() const { return kPlayfieldHeight; }

// Stricter than Ready(): after FinalizeDisplay the window and back buffer still exist, so Ready()
// can hold while this is false.
bool SdlDisplay::CanDraw() const { return initialised_ && Ready(); }

bool SdlDisplay::InitializeDisplay(bool fullScreen) {
  initialised_ = false;
  presenter_.PresentAllNext();
  if (!window_.Get()) {
    if (!window_.Open(fullScreen, Placement())) return false;
    if (!back_.Create()) {
      // Without a back buffer the window must not stay: the next call would find it open, take the
      // SwitchMode branch and never try Create() again.
      window_.Close();
      return false;
    }
    drawList_.StartBlank();
  } else if (!window_.SwitchMode(fullScreen)) {
    // The window and back buffer are kept, but initialised_ is still false, so CanDraw() refuses
    // until a later call succeeds.
    return false;
  }
  window_.ShowAndRaise();
  initialised_ = true;
  return true;
}

std::optional<PixelRect> SdlDisplay::Placement() const {
  if (!placement_) return std::nullopt;
  return PixelRect{placement_->X, placement_->Y, placement_->Width, placement_->Height};
}

double SdlDisplay::PlayfieldScale() const {
  const PixelRect size =
      window_.Get() ? window_.Size() : SdlWindow::OpeningSize(opensFullScreen_, Placement());
  // Width alone gives the factor: a playfield placed 1200 pixels wide on the window gives 1200 /
  // 800 = 1.5.
  return static_cast<double>(PlacePlayfield(Scaling(), size.w, size.h).w) / kPlayfieldWidth;
}

void SdlDisplay::FinalizeDisplay() { initialised_ = false; }

void SdlDisplay::SetScaling(formats::Scaling scaling) {
  presenter_.SetScaling(scaling);
  // In the browser the window stays the playfield's size and the page does the stretch.
  ShowScalingOnPage(scaling);
}

void SdlDisplay::SetPartialRedraw(bool on) {
  partial_ = on;
  presenter_.PresentAllNext();
}

// ---- recording ----

void SdlDisplay::Record(std::optional<DrawOp> op) {
  if (!op) return;
  if (op->FromTexture()) {
    // The texture is looked up while recording, so the operation already holds it when Flush draws
    // the list later.
    op->texture = back_.TextureOf(*op->item);
    if (!op->texture) return;
  }
  drawList_.Record(std::move(*op));
}

void SdlDisplay::FillSurface(std::uint32_t colour) {
  if (Ready()) Record(DrawOp::Fill(colour));
}

void SdlDisplay::DrawImage(const PictureItem& item, int x, int y, int /*pattern*/) {
  if (Ready()) Record(DrawOp::Image(item, x, y));
}

void SdlDisplay::DrawImageAdd(const PictureItem& item, Rect dest, int /*pattern*/, int alpha) {
  if (Ready()) Record(DrawOp::Add(item, dest.Left, dest.Top, dest.Width, dest.Height, alpha));
}

void SdlDisplay::DrawImageRotate(const PictureItem& item, int x, int y, int width, int height,
                                 int /*pattern*/, double centreX, double centreY, int angle) {
  if (Ready()) Record(DrawOp::Rotate(item, x, y, width, height, centreX, centreY, angle));
}

void SdlDisplay::DrawImageWave(const PictureItem& item, int x, int y, int width, int height,
                               int /*pattern*/, int amp, int len, int ph) {
  if (Ready()) Record(DrawOp::Wave(item, x, y, width, height, WaveShape{amp, len, ph}));
}

void SdlDisplay::TextOut(int x, int y, std::string_view text, const FontSpec& font) {
  if (!Ready() || text.empty()) return;
  const Face face = FontLibrary::FaceFor(font.Name);
  const int pixels = FontLibrary::PixelsFromPoints(font.Size);
  // Only the low 24 bits are kept: 0xFF123456 is recorded as 0x123456.
  const std::uint32_t colour = font.Colour & 0xFFFFFF;
  const SDL_Point size = back_.TextSize(text, face, pixels, colour);
  Record(DrawOp::Text(x, y, text, static_cast<int>(face), pixels, colour, size.x, size.y));
}

int SdlDisplay::TextWidth(std::string_view text, const FontSpec& font) {
  if (!Ready()) return 0;
  return back_
      .TextSize(text, FontLibrary::FaceFor(font.Name), FontLibrary::PixelsFromPoints(font.Size),
                font.Colour)
      .x;
}

// ---- drawing and presenting ----

void SdlDisplay::Flush() {
  // Rectangles are added to unpresented_ without anything being shown, so a flush from a dropped
  // frame or from ReadBackBuffer still reaches the window with the next present.
  if (Ready()) back_.Flush(drawList_, partial_, unpresented_);
}

std::uint64_t SdlDisplay::Counter() const {
  return simulated_ ? simulated_->PerformanceCounter() : SDL_GetPerformanceCounter();
}

std::uint32_t SdlDisplay::MillisecondsToNextFrame() {
  // With pacing off every frame counts as due, so Flip presents even while dropping is on.
  if (!pacing_) return 0;
  // A refresh rate of 0 (not known) leaves the pacer its default.
  if (simulated_) return pacer_.MillisecondsToWait(Counter(), simulatedTicks_, simulatedHz_, false);
  return pacer_.MillisecondsToWait(SDL_GetPerformanceCounter(), SDL_GetPerformanceFrequency(),
                                   window_.RefreshRate(), false);
}

void SdlDisplay::WaitForNextFrame() {
  const std::uint32_t waitMs = MillisecondsToNextFrame();
  if (simulated_) {
    if (waitMs > 0) simulated_->Sleep(static_cast<int>(waitMs));
  } else if (waitMs > 0 || (kWaitEveryFrame && pacing_)) {
    SDL_Delay(waitMs);
  }
}

void SdlDisplay::Present(bool panelVisible, bool repaint) {
  // Drawing comes before the wait, so the time it takes comes out of the frame's interval instead
  // of adding to it. The pacer is told the time after the wait, when the present really begins.
  // Callers check Ready() first.
  Flush();
  WaitForNextFrame();
  pacer_.PresentBegins(Counter());
  ++presents_;
  if (window_.TakeExposed()) presenter_.PresentAllNext();
  presenter_.Present(window_.Get(), back_.Surface(), unpresented_, panelVisible, repaint, partial_);
  if (frameLog_) frameLog_->Presented();
}

void SdlDisplay::Flip() {
  if (!Ready()) return;
  // Drawn into the back buffer all the same: what changed is shown with the next present.
  if (dropping_ && MillisecondsToNextFrame() > 0) {
    Flush();
  } else {
    Present(false, false);
  }
  if (frameDump_) frameDump_->Flipped(back_.Surface());
  // The next PresentStill then presents at once, and not as a mere repaint, since the window no
  // longer shows the still.
  lastWasStill_ = false;
  back_.EndFrame();
}

void SdlDisplay::PresentStill(bool panelVisible) {
  // The caller loops on this while the game stands still: it must wait, never spin.
  if (!Ready()) {
    SDL_Delay(kStillWaitMs);
    return;
  }
  // Multiplying before dividing keeps the milliseconds: 500000 ticks of a 10 MHz counter give 50,
  // which is under 100, so an unchanged still only sleeps.
  const Uint64 sinceMs =
      (SDL_GetPerformanceCounter() - lastStill_) * 1000 / SDL_GetPerformanceFrequency();
  if (lastWasStill_ && lastPanel_ == panelVisible && sinceMs < kStillRepaintMs) {
    SDL_Delay(kStillWaitMs);
    return;
  }
  // The still frame is on the window's surface already: shown again, it is only sent again.
  Present(panelVisible, /*repaint=*/lastWasStill_ && lastPanel_ == panelVisible);
  lastStill_ = SDL_GetPerformanceCounter();
  lastWasStill_ = true;
  lastPanel_ = panelVisible;
}

void SdlDisplay::PresentStillWhole(bool panelVisible) {
  if (!Ready()) return;
  presenter_.PresentAllNext();
  Present(panelVisible, /*repaint=*/false);
  // Counts as a still like any other: a PresentStill with the same panel within the next 100 ms
  // just waits and leaves the window alone.
  lastStill_ = SDL_GetPerformanceCounter();
  lastWasStill_ = true;
  lastPanel_ = panelVisible;
}

void SdlDisplay::HidePointer() { SDL_ShowCursor(SDL_DISABLE); }

void SdlDisplay::SetCaption(std::string_view caption) { window_.SetCaption(caption); }

SDL_Point SdlDisplay::WindowToPlayfield(int x, int y) const {
  const PixelPoint p = window_.ToPlayfield(x, y, presenter_.Scaling());
  return {p.x, p.y};
}

std::optional<formats::WindowPlacement> SdlDisplay::MovedWindowPlacement() const {
  const std::optional<PixelRect> at = window_.MovedPlacement();
  if (!at) return std::nullopt;
  return formats::WindowPlacement{at->x, at->y, at->w, at->h};
}

Bitmap SdlDisplay::ReadBackBuffer() {
  if (!Ready()) return {};
  // Operations recorded since the last flush are not in the pixels yet.
  Flush();
  return ReadSurface(&back_.Surface());
}

Bitmap SdlDisplay::ReadWindow() {
  if (!Ready()) return {};
  // The surface belongs to the window, so it is read here and not freed.
  return ReadSurface(SDL_GetWindowSurface(window_.Get()));
}

void SdlDisplay::ResetTextures() {
  back_.ResetTextures();
  presenter_.Reset();
  // What the back buffer shows stays, but is drawn again from scratch next time.
  drawList_.Forget();
}

}  // namespace tessaril
