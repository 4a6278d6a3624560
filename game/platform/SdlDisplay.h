#pragma once
// The game's display on SDL: one window showing the 800 x 600 back buffer scaled smoothly and
// letterboxed, full screen on the desktop or in a resizable window.
//
// The back buffer is a plain surface drawn by SDL's software renderer, and the window's own
// surface (shared memory with the X server) is written by the display itself, so that a frame
// costs what changed in it. Each frame's drawing operations are kept: the next frame's are
// compared with them, only the rectangles where the two differ are drawn again (clipped), and
// of those only the pixels that came out different are stretched onto the window and sent to
// the screen. A frame like the last one costs no drawing at all.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/engine/Platform.h"
#include "game/platform/FontLibrary.h"
#include "game/platform/FramePacer.h"
#include "game/platform/PictureTextures.h"
#include "game/platform/SdlHandles.h"
#include "game/platform/TextRenderer.h"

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
  int TextWidth(std::string_view text, const FontSpec& font) override;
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
  // The back buffer's pixels (0x00RRGGBB), everything drawn so far included, for tests and
  // screenshots; empty without a display.
  Bitmap ReadBackBuffer();
  // The window's pixels as last presented; empty without a display.
  Bitmap ReadWindow();
  // Frames are paced to the display's refresh rate; benchmarks switch that off to measure the
  // drawing alone.
  void SetPacing(bool on) { pacing_ = on; }
  // Only what changed is drawn again and presented (the default); off, every frame is drawn
  // and presented whole, for comparing the two.
  void SetPartialRedraw(bool on);
  // The render device lost its textures: they are made again at their next use.
  void ResetTextures();

 private:
  enum class OpKind : std::uint8_t { Fill, Image, Add, Rotate, Wave, Text };
  // One drawing operation of a frame: everything its pixels depend on, and the rectangle of
  // the playfield it can change.
  struct DrawOp {
    OpKind kind = OpKind::Fill;
    const PictureItem* item = nullptr;     // compared by address only: it may be gone
    std::shared_ptr<SDL_Texture> texture;  // the picture's, until the operation is drawn
    std::uint64_t version = 0;
    // The picture's pixels; read only by the flush of the frame that drew them (the core
    // replaces no picture between drawing a frame and showing it).
    const void* pixels = nullptr;
    int pictureWidth = 0, pictureHeight = 0;
    bool transparent = false;
    std::uint32_t keyColour = 0;
    std::uint32_t colour = 0;  // of a fill or a text
    int v[7] = {};             // places, sizes and the rest, by kind
    double centreX = 0, centreY = 0;
    std::string text;
    SDL_Rect bounds{};
    // Drawn whole or not at all: a scaled or turned picture clipped to part of itself may come
    // out a little differently.
    bool whole = false;
    bool operator==(const DrawOp& other) const;
  };

  bool CreateWindowAndBackBuffer(bool fullScreen);
  bool SwitchMode(bool fullScreen);
  SDL_Surface* PausePanel();
  void Record(DrawOp op);
  // The picture's fields of the operation, and its texture when the renderer is to draw it.
  // False for a picture that has no texture (empty): nothing to draw.
  bool SetPicture(DrawOp& op, const PictureItem& item, bool withTexture = true);
  void BlitPicture(const DrawOp& op);
  void TurnPicture(const DrawOp& op);
  void WavePicture(const DrawOp& op);
  // A wave draws one row of the picture per row, moved sideways.
  static int WaveSourceRow(const DrawOp& op, int row) {
    return static_cast<int>(static_cast<long long>(row) * op.pictureHeight / op.v[3]);
  }
  // How far a wave moves a row sideways.
  static int WaveShift(const DrawOp& op, int row);
  void Execute(const DrawOp& op);
  // Brings the back buffer up to the operations recorded since; what changed waits in
  // unpresented_ for the next present.
  void Flush();
  void SetClip(const SDL_Rect* rect);
  void DrawAndCompare(const SDL_Rect& strip);
  // Appends to rects where the frame after differs from the frame before.
  void Damage(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after,
              std::vector<SDL_Rect>& rects);
  std::uint32_t* BackRow(int y);
  void Present(bool panelVisible, bool repaint);
  SDL_Surface* Staging(int width, int height);
  void WaitForNextFrame();
  static int WatchWindow(void* self, SDL_Event* event);
  bool Ready() const { return window_ != nullptr && renderer_ != nullptr; }

  std::string caption_ = "Tessaril";
  // Declared in this order so that textures go before the renderer, the renderer before its
  // surface, and all of them before the window.
  sdl::WindowPtr window_;
  sdl::SurfacePtr back_;
  sdl::SurfacePtr panel_;
  sdl::SurfacePtr staging_;    // the frame on its way to a window surface of other channels
  sdl::RendererPtr renderer_;  // the software renderer drawing into back_
  PictureTextures pictures_;
  PictureSurfaces pictureSurfaces_;
  std::optional<SDL_Rect> clip_;  // the renderer's clip while a flush draws; none: everything
  TextRenderer text_;
  bool initialised_ = false;
  bool pacing_ = true;
  bool partial_ = true;
  std::optional<SDL_Rect> storedPlacement_;  // window position and size before full screen
  FramePacer pacer_;

  std::vector<DrawOp> drawn_;          // what the back buffer shows, drawn onto black
  bool drawnKnown_ = false;            // false: drawn_ does not describe the back buffer
  std::vector<DrawOp> pending_;        // recorded since the last flush
  bool pendingIsFrame_ = false;        // pending_ starts with a fill: a frame of its own
  std::vector<SDL_Rect> unpresented_;  // playfield rectangles changed since the last present
  std::vector<std::uint32_t> saved_;   // a strip's pixels from before it was drawn again
  // Scratch lists of a flush and a present, kept for their room.
  std::vector<bool> damageKept_;
  std::vector<SDL_Rect> flushRects_, presentParts_;

  // What the window's surface holds: everything must be stretched again when it changes.
  bool presentAll_ = true;
  SDL_Surface* shownSurface_ = nullptr;
  int shownWidth_ = 0, shownHeight_ = 0;
  bool shownPanel_ = false;

  Uint64 lastStill_ = 0;  // performance counter at the last present of a still frame
  // The last present showed the still frame, with the panel as given: an unchanged still is
  // shown again only now and then (for a window that was covered or resized).
  bool lastWasStill_ = false;
  bool lastPanel_ = false;
  Uint64 presents_ = 0;      // frames presented, for the frame log
  Uint64 firstPresent_ = 0;  // performance counter at the first present
};

}  // namespace tessaril
