#pragma once
// The game's display on SDL: one window showing the 800 x 600 back buffer (a render target)
// scaled and letterboxed, full screen on the desktop or in a resizable window.
#include <SDL.h>

#include <optional>
#include <string>

#include "game/platform/FontLibrary.h"
#include "game/platform/FramePacer.h"
#include "game/platform/PictureTextures.h"
#include "game/platform/SdlHandles.h"
#include "game/platform/TextRenderer.h"
#include "game/shell/Platform.h"

namespace tessaril {

class SdlDisplay final : public Display {
 public:
  explicit SdlDisplay(FontLibrary& fonts);
  ~SdlDisplay() override;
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
  void Flip() override;
  void PresentStill(bool panelVisible) override;
  void HidePointer() override;
  void SetCaption(std::string_view caption) override;

  // The main window (nullptr until the display was first initialised) and its SDL id (0 then).
  SDL_Window* Window() const { return window_.get(); }
  Uint32 WindowId() const;
  bool FullScreen() const;
  // A point of the window in playfield pixels (0..799 x 0..599).
  SDL_Point WindowToPlayfield(int x, int y) const;
  // The back buffer's pixels (0x00RRGGBB), for tests and screenshots; empty without a display.
  Bitmap ReadBackBuffer();
  // The window's pixels as last presented; empty without a display.
  Bitmap ReadWindow();
  // Frames are paced to the display's refresh rate; benchmarks switch that off to measure the
  // drawing alone.
  void SetPacing(bool on) { pacing_ = on; }
  // The render device lost its textures: they are made again at their next use.
  void ResetTextures();

 private:
  bool CreateWindowAndRenderer(bool fullScreen);
  bool SwitchMode(bool fullScreen);
  bool EnsureBackBuffer();
  SDL_Texture* PausePanel();
  void Present(bool panelVisible);
  void WaitForNextFrame();
  Bitmap ReadPixels(SDL_Texture* target, int width, int height);
  bool Ready() const { return renderer_ != nullptr && backBuffer_ != nullptr; }

  std::string caption_ = "Tessaril";
  // Declared in this order so that textures go before the renderer and the renderer before
  // the window.
  sdl::WindowPtr window_;
  sdl::RendererPtr renderer_;
  sdl::TexturePtr backBuffer_;
  sdl::TexturePtr panel_;
  PictureTextures pictures_;
  TextRenderer text_;
  bool initialised_ = false;
  bool pacing_ = true;
  std::optional<SDL_Rect> storedPlacement_;  // window position and size before full screen
  FramePacer pacer_;
  bool vsync_ = false;    // the present waits for the display refresh
  Uint64 lastStill_ = 0;  // performance counter at the last present of a still frame
  // The last present showed the still frame, with the panel as given: an unchanged still is
  // shown again only now and then (for a window that was covered or resized).
  bool lastWasStill_ = false;
  bool lastPanel_ = false;
  Uint64 presents_ = 0;      // frames presented, for the frame log
  Uint64 firstPresent_ = 0;  // performance counter at the first present
};

}  // namespace tessaril
