#pragma once
// The sizes of a small window laid out for the 800 x 600 playfield (the loading window, the
// record dialog), taken to the scale the playfield is drawn at in the game's window, so that the
// small window keeps its share of the playfield on any screen. Lengths round to whole pixels;
// at scale 1 every length is the one laid out.
#include <SDL.h>

namespace tessaril {

class WindowScale {
 public:
  // Scales below 1 are taken as 1: the window never shrinks below its laid-out size.
  explicit WindowScale(double factor = 1);

  double Factor() const { return factor_; }
  // A length in pixels at this scale; a positive length stays at least 1 pixel.
  int Length(int pixels) const;
  SDL_Point Point(SDL_Point p) const { return {Length(p.x), Length(p.y)}; }
  // A rectangle by its edges, so that rectangles that meet laid out still meet scaled.
  SDL_Rect Rect(const SDL_Rect& r) const;
  // A point of the scaled window back in the laid-out window's pixels.
  SDL_Point Unscale(int x, int y) const { return {Unscale(x), Unscale(y)}; }
  int Unscale(int pixel) const;

 private:
  double factor_;
};

}  // namespace tessaril
