#include "game/drawing/DrawList.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "game/drawing/Letterbox.h"

namespace tessaril {
namespace {

// Beyond this many rectangles, or this share of the field, a frame is drawn whole.
constexpr std::size_t kMaxDamageRects = 12;
constexpr int kWholeFramePercent = 60;
// drawn_ stops describing the back buffer after this many operations drawn on top without a
// fill (only tests draw like that).
constexpr std::size_t kMaxDrawnOps = 20000;
// How far ahead in the last frame's list an operation of this frame is looked for.
constexpr std::size_t kMatchAhead = 256;

}  // namespace

void Damage(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after,
            std::vector<PixelRect>& rects, std::vector<bool>& kept) {
  // Operations of `after` found in `before` in the same order draw the same pixels where no
  // other operation changed: matched greedily, each at the first equal one after the last
  // match, looked for a little way ahead only (frames mostly repeat the last one's list with a
  // few operations changed, added or gone).
  kept.assign(before.size(), false);
  std::size_t next = 0;  // the first place of `before` still open
  for (const DrawOp& op : after) {
    const std::size_t end = std::min(before.size(), next + kMatchAhead);
    std::size_t place = next;
    while (place < end && !(before[place] == op)) ++place;
    if (place < end) {
      kept[place] = true;
      next = place + 1;
    } else {
      rects.push_back(op.bounds);
    }
  }
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!kept[i]) rects.push_back(before[i].bounds);
}

void DrawList::StartBlank() {
  drawn_.clear();
  drawnKnown_ = true;
}

void DrawList::Record(DrawOp op) {
  op.bounds = Intersection(op.bounds, kPlayfield);
  if (op.kind == OpKind::Fill) {
    // Everything recorded before is covered: a new frame starts here.
    pending_.clear();
    pendingIsFrame_ = true;
  } else if (op.bounds.Empty()) {
    return;  // off the field: changes nothing
  }
  pending_.push_back(std::move(op));
}

const std::vector<PixelRect>& DrawList::Plan(bool partial) {
  std::vector<PixelRect>& rects = rects_;
  rects.clear();
  if (pendingIsFrame_) {
    if (partial && drawnKnown_) {
      Damage(drawn_, pending_, rects, kept_);
    } else {
      rects.push_back(kPlayfield);
    }
  } else {
    // Drawn on top of what is there.
    for (const DrawOp& op : pending_) rects.push_back(op.bounds);
  }
  std::erase_if(rects, [](const PixelRect& r) { return r.Empty(); });
  // Rectangles that cut through an operation drawn whole grow to take all of it in.
  for (int round = 0; round < 8; ++round) {
    Merge(rects, kMergeGap);
    bool grown = false;
    for (PixelRect& rect : rects)
      for (const DrawOp& op : pending_)
        if (op.whole && Overlap(rect, op.bounds) && !Contains(rect, op.bounds)) {
          rect = Union(rect, op.bounds);
          grown = true;
        }
    if (!grown) break;
  }
  long long area = 0;
  for (const PixelRect& rect : rects) area += static_cast<long long>(rect.w) * rect.h;
  if (rects.size() > kMaxDamageRects ||
      area * 100 > static_cast<long long>(kPlayfieldWidth) * kPlayfieldHeight * kWholeFramePercent)
    rects.assign(1, kPlayfield);
  return rects;
}

void DrawList::Commit() {
  // Drawn: the operations keep nothing of the drawer's alive any longer.
  for (DrawOp& op : pending_) op.texture.reset();
  if (pendingIsFrame_) {
    std::swap(drawn_, pending_);  // the old list's room is used for the next frame
    drawnKnown_ = true;
  } else if (drawn_.size() + pending_.size() > kMaxDrawnOps) {
    drawn_.clear();
    drawnKnown_ = false;
  } else {
    drawn_.insert(drawn_.end(), std::make_move_iterator(pending_.begin()),
                  std::make_move_iterator(pending_.end()));
  }
  pending_.clear();
  pendingIsFrame_ = false;
}

}  // namespace tessaril
