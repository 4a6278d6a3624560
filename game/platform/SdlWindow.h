#pragma once
// The game's one window: full screen on the desktop or a resizable window that keeps its place
// and size from before full screen; and whether the screen may have lost what it showed of it.
// In the browser it is the page's canvas, always the playfield's size, and full screen is the
// page's (PageCanvas.h).
#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

#include "formats/PlayerSettings.h"
#include "game/drawing/Rectangles.h"
#include "game/platform/SdlHandles.h"

namespace tessaril {

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow() { Close(); }
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window at `placement` (position and size of its inside, as the player left it
  // last time) or, without one or when it is off every screen or absurd, at the playfield's
  // size in the screen's centre; full screen if asked, the placement then being where leaving
  // it goes. False (said on stderr) if it cannot.
  bool Open(bool fullScreen, std::optional<PixelRect> placement = std::nullopt);
  // The size of the inside of a window that Open would open with these arguments: the screen's
  // in full screen, else the placement's or the playfield's.
  static PixelRect OpeningSize(bool fullScreen, std::optional<PixelRect> placement);
  // The size of its inside now; the playfield's before it is open.
  PixelRect Size() const;
  void Close();
  // Full screen, or back to the window as it was; false (said on stderr) if the switch failed.
  bool SwitchMode(bool fullScreen);
  void ShowAndRaise();

  // nullptr until the window is open.
  SDL_Window* Get() const { return window_.get(); }
  // The window's SDL id; 0 when it is not open.
  Uint32 Id() const;
  bool FullScreen() const;
  void SetCaption(std::string_view caption);
  // The refresh rate of the window's screen in Hz; 0 when it is not known.
  int RefreshRate() const;
  // A point of the window in playfield pixels (0..799 x 0..599), the playfield placed as the
  // scaling places it.
  PixelPoint ToPlayfield(int x, int y, formats::Scaling scaling) const;
  // Where the window is when it is not full screen (where it would go back to, while it is);
  // empty until it is open.
  std::optional<PixelRect> Placement() const;
  // That placement, when it is not the one the window was opened at: the player moved or
  // resized it.
  std::optional<PixelRect> MovedPlacement() const;
  // Whether the window was uncovered, resized or brought back since the last call: it then
  // shows what the X server kept of it, which may be nothing.
  bool TakeExposed();

 private:
  // The browser's window: the page's canvas at the playfield's size (PageCanvas.h).
  bool OpenInPage(bool fullScreen);
  static int Watch(void* self, SDL_Event* event);
  PixelRect FramePlacement() const;

  std::string caption_ = "Tessaril";
  sdl::WindowPtr window_;
  std::optional<SDL_Rect> storedPlacement_;  // window position and size before full screen
  std::optional<PixelRect> framePlacement_;  // the same with the window manager's frame
  std::optional<PixelRect> openedAt_;        // the placement it was opened at
  bool exposed_ = false;
};

}  // namespace tessaril
