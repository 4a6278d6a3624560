#pragma once
// What the back buffer shows and what was recorded since, as lists of drawing operations, and
// where on the playfield the two differ: the part of a frame that must be drawn again. A frame
// like the last one costs no drawing at all.
#include <cstddef>
#include <vector>

#include "game/drawing/DrawOp.h"
#include "game/drawing/Rectangles.h"

namespace tessaril {

// Changed rectangles closer than this are drawn (and presented) as one.
inline constexpr int kMergeGap = 8;

class DrawList {
 public:
  // The back buffer was just cleared to black: nothing is drawn on it.
  void StartBlank();
  // The back buffer no longer shows what the list says (the renderer lost its textures): the
  // next frame is drawn whole.
  void Forget() { drawnKnown_ = false; }

  // A fill starts a new frame; an operation that misses the playfield is left out.
  void Record(DrawOp op);
  bool HasPending() const { return !pending_.empty(); }
  const std::vector<DrawOp>& Pending() const { return pending_; }

  // The rectangles of the playfield to draw the pending operations in: where the new frame
  // differs from the one shown, grown to take in whole every operation that must be drawn
  // whole; the whole playfield alone when that is cheaper, when partial is off, or when what is
  // shown is not known. Operations recorded on top of a frame are drawn where they lie.
  const std::vector<PixelRect>& Plan(bool partial);
  // The pending operations are drawn: they are what the back buffer shows now.
  void Commit();

 private:
  std::vector<DrawOp> drawn_;    // what the back buffer shows, drawn onto black
  bool drawnKnown_ = false;      // false: drawn_ does not describe the back buffer
  std::vector<DrawOp> pending_;  // recorded since the last flush
  bool pendingIsFrame_ = false;  // pending_ starts with a fill: a frame of its own
  // Scratch lists of a plan, kept for their room: drawing a frame allocates nothing.
  std::vector<PixelRect> rects_;
  std::vector<bool> kept_;
};

// Appends to rects where the frame after differs from the frame before: the bounds of every
// operation of one not matched in the other. kept is scratch room.
void Damage(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after,
            std::vector<PixelRect>& rects, std::vector<bool>& kept);

}  // namespace tessaril
