#pragma once
// Shows the back buffer in the window: stretched (smoothly, sharp or by whole multiples) onto the
// window's own surface (shared memory with the X server), letterboxed, with the pause panel over it
// while the game is paused. Only what changed is stretched and sent to the screen while the surface
// still holds the rest.
#include <SDL.h>

#include <vector>

#include "formats/PlayerSettings.h"
#include "game/drawing/FontLibrary.h"
#include "game/drawing/Rectangles.h"
#include "game/drawing/Stretch.h"
#include "game/platform/SdlHandles.h"

namespace tessaril {

class SdlPresenter {
 public:
  explicit SdlPresenter(FontLibrary& fonts) : fonts_(fonts) {}

  // Brings the window up to the back buffer: changed lists the playfield rectangles that
  // changed since the last present, and is emptied. repaint sends all of the window's surface
  // again as it is; partial off stretches and sends all of it every time.
  void Present(SDL_Window* window, SDL_Surface& back, std::vector<PixelRect>& changed,
               bool panelVisible, bool repaint, bool partial);
  // The part of Present that draws: onto out, a 32-bit surface of any channel order or another
  // depth. Returns the rectangles of out it drew.
  const std::vector<SDL_Rect>& Draw(SDL_Surface& out, SDL_Surface& back,
                                    std::vector<PixelRect>& changed, bool panelVisible,
                                    bool partial);
  // How the playfield is stretched onto the window (smooth until set); a change presents
  // everything anew.
  void SetScaling(formats::Scaling scaling);
  formats::Scaling Scaling() const { return scaling_; }
  // The next present stretches and sends everything.
  void PresentAllNext() { presentAll_ = true; }
  // Drops the pause panel's picture too, for it to be drawn anew.
  void Reset();

 private:
  SDL_Surface* PausePanel();
  // The staging surface at that size; made tells whether it is new (all of it to be drawn).
  SDL_Surface* Staging(int width, int height, bool& made);

  FontLibrary& fonts_;
  formats::Scaling scaling_ = formats::Scaling::Smooth;
  sdl::SurfacePtr panel_;
  sdl::SurfacePtr staging_;      // the frame on its way to a window surface of other channels
  std::vector<SDL_Rect> parts_;  // of the window, kept for their room
  // The back buffer and the pause panel each onto the window, kept apart so that neither
  // replaces the other's pixman pictures while the game is paused.
  Stretcher frameStretch_, panelStretch_;

  // What the window's surface holds: everything must be stretched again when it changes.
  bool presentAll_ = true;
  SDL_Surface* shownSurface_ = nullptr;
  int shownWidth_ = 0, shownHeight_ = 0;
  bool shownPanel_ = false;
};

}  // namespace tessaril
