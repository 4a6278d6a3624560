#pragma once
// The game's display on SDL: one window showing the 800 x 600 back buffer scaled smoothly and
// letterboxed (or sharp, or by whole multiples), full screen on the desktop or in a resizable
// window.
//
// A frame costs what changed in it. Each frame's drawing operations are kept (DrawList): the
// next frame's are compared with them, only the rectangles where the two differ are drawn again
// into the back buffer (SdlBackBuffer), and of those only the pixels that came out different are
// stretched onto the window's surface and sent to the screen (SdlPresenter). A frame like the
// last one costs no drawing at all. This class puts those together with the window (SdlWindow)
// and the frame pacing (FramePacer).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/drawing/DrawList.h"
#include "game/drawing/FontLibrary.h"
#include "game/machine/Platform.h"
#include "game/platform/FrameDump.h"
#include "game/platform/FrameLog.h"
#include "game/platform/FramePacer.h"
#include "game/platform/SdlBackBuffer.h"
#include "game/platform/SdlPresenter.h"
#include "game/platform/SdlWindow.h"

namespace tessaril {

class SdlDisplay final : public Display {
 public:
  explicit SdlDisplay(FontLibrary& fonts);
  ~SdlDisplay() override = default;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  int SurfaceWidth() const override;
  int SurfaceHeight() const override;
  void DrawImage(const PictureItem& item, int x, int y, int pattern) override;

  bool CanDraw() const override;
  bool InitializeDisplay(bool fullScreen) override;
  void FinalizeDisplay() override;
  void FillSurface(std::uint32_t colour) override;
  void DrawImageAdd(const PictureItem& item, Rect dest, int pattern, int alpha) override;
  void DrawImageRotate(const PictureItem& item, int x, int y, int width, int height, int pattern,
                       double centreX, double centreY, int angle) override;
  void DrawImageWave(const PictureItem& item, int x, int y, int width, int height, int pattern,
                     int amp, int len, int ph) override;
  void TextOut(int x, int y, std::string_view text, const FontSpec& font) override;
  int TextWidth(std::string_view text, const FontSpec& font) override;
  void Flip() override;
  void SetFrameDropping(bool on) override { dropping_ = on; }
  void PresentStill(bool panelVisible) override;
  void HidePointer() override;
  void SetCaption(std::string_view caption) override;

  // The main window (nullptr until the display was first initialised) and its SDL id (0 then).
  SDL_Window* Window() const { return window_.Get(); }
  Uint32 WindowId() const { return window_.Id(); }
  bool FullScreen() const { return window_.FullScreen(); }
  // How the playfield is stretched onto the window: smooth (the default), sharp or whole
  // multiples.
  void SetScaling(formats::Scaling scaling);
  formats::Scaling Scaling() const { return presenter_.Scaling(); }
  // The still frame presented whole, every pixel of the window stretched and sent again, for
  // something to be drawn over it on the window's surface (the browser's record dialog).
  void PresentStillWhole(bool panelVisible);
  // The next present stretches and sends every pixel of the window (what was drawn over it is
  // gone).
  void PresentAllNext() { presenter_.PresentAllNext(); }
  // Where the window opens, kept from the last run; unset (or unusable on these screens): an
  // 800 x 600 window in the screen's centre. Only the first initialisation opens the window.
  void SetWindowPlacement(std::optional<formats::WindowPlacement> placement) {
    placement_ = placement;
  }
  // Whether the window is to open full screen: what shows before it opens (the loading window)
  // takes the scale the playfield will have.
  void SetOpensFullScreen(bool on) { opensFullScreen_ = on; }
  // The factor by which the 800 x 600 playfield is drawn in the game's window as the scaling
  // places it (1 in an 800 x 600 window); before the window is open, the factor it opens at.
  double PlayfieldScale() const;
  // The window's placement out of full screen, when the player moved or resized it since it
  // opened: to be kept for the next run.
  std::optional<formats::WindowPlacement> MovedWindowPlacement() const;
  // A point of the window in playfield pixels (0..799 x 0..599).
  SDL_Point WindowToPlayfield(int x, int y) const;
  // The back buffer's pixels (0x00RRGGBB), everything drawn so far included, for tests and
  // screenshots; empty without a display.
  Bitmap ReadBackBuffer();
  // The window's pixels as last presented; empty without a display.
  Bitmap ReadWindow();
  // Frames are paced to the display's refresh rate; benchmarks switch that off to measure the
  // drawing alone.
  void SetPacing(bool on) { pacing_ = on; }
  // For tests: frames are paced on this clock's performance counter (ticksPerSecond) and its
  // Sleep, to a display refreshing refreshHz times a second, instead of SDL's and the screen's:
  // a simulated refresh. nullptr goes back to SDL's.
  void SimulatePacing(Clock* clock, std::uint64_t ticksPerSecond, int refreshHz) {
    simulated_ = clock;
    simulatedTicks_ = ticksPerSecond;
    simulatedHz_ = refreshHz;
  }
  // The frames presented so far.
  std::uint64_t Presents() const { return presents_; }
  // Only what changed is drawn again and presented (the default); off, every frame is drawn
  // and presented whole, for comparing the two.
  void SetPartialRedraw(bool on);
  // The render device lost its textures: they are made again at their next use.
  void ResetTextures();

 private:
  bool Ready() const { return window_.Get() != nullptr && back_.Ready(); }
  // The kept placement as the window takes it.
  std::optional<PixelRect> Placement() const;
  // Records an operation drawn by the renderer with the texture of its picture, one drawn from
  // the picture's own pixels as it is; nothing for a picture without a texture (empty).
  void Record(std::optional<DrawOp> op);
  void Flush();
  void Present(bool panelVisible, bool repaint);
  // Whole milliseconds until the next present is due; 0 when it is due now.
  std::uint32_t MillisecondsToNextFrame();
  void WaitForNextFrame();
  std::uint64_t Counter() const;

  // Declared in this order so that the window outlives the back buffer, and the back buffer's
  // renderer the textures the recorded operations hold.
  SdlWindow window_;
  SdlBackBuffer back_;
  SdlPresenter presenter_;
  DrawList drawList_;
  std::vector<PixelRect> unpresented_;  // playfield rectangles changed since the last present
  FramePacer pacer_;
  std::unique_ptr<FrameLog> frameLog_;    // only when measured from outside
  std::unique_ptr<FrameDump> frameDump_;  // only when compared from outside
  std::optional<formats::WindowPlacement> placement_;
  bool opensFullScreen_ = false;
  bool initialised_ = false;
  bool pacing_ = true;
  bool partial_ = true;
  bool dropping_ = false;
  std::uint64_t presents_ = 0;
  Clock* simulated_ = nullptr;
  std::uint64_t simulatedTicks_ = 0;
  int simulatedHz_ = 0;

  Uint64 lastStill_ = 0;  // performance counter at the last present of a still frame
  // The last present showed the still frame, with the panel as given: an unchanged still is
  // shown again only now and then (for a window that was covered or resized).
  bool lastWasStill_ = false;
  bool lastPanel_ = false;
};

}  // namespace tessaril
