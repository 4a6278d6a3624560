#include "game/engine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/engine/Numbers.h"

namespace tessaril {

namespace {

int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// Where a picture of `pictureSize` starts when centred in a box at `boxStart` of `boxSize`;
// the halving truncates toward zero like the integer division it stands for.
int Centred(double boxStart, std::int32_t boxSize, int pictureSize) {
  return ClampToInt(std::int64_t{TruncInt(boxStart)} + (std::int64_t{boxSize} - pictureSize) / 2);
}

}  // namespace

bool BoundsRect::Overlaps(const BoundsRect& other) const {
  // Boxes overlap when they share a pixel; an empty box shares none.
  if (Width <= 0 || Height <= 0 || other.Width <= 0 || other.Height <= 0) return false;
  return std::int64_t{Left} < std::int64_t{other.Left} + other.Width &&
         std::int64_t{other.Left} < std::int64_t{Left} + Width &&
         std::int64_t{Top} < std::int64_t{other.Top} + other.Height &&
         std::int64_t{other.Top} < std::int64_t{Top} + Height;
}

// --- TSprite ---------------------------------------------------------------------------------

TSprite::TSprite(TSpriteEngine& engine) : engine_(&engine) {}

void TSprite::HandleCollision(TSprite&, bool&) {}

void TSprite::Draw(Surface&) const {}

void TSprite::MoveStep(std::int32_t) {}

BoundsRect TSprite::GetBoundsRect() const { return {TruncInt(X), TruncInt(Y), Width, Height}; }

bool TSprite::TestCollision(TSprite&) { return true; }

int TSprite::CheckCollisions() {
  if (Deaded || !Collisioned) return 0;
  const BoundsRect bounds = GetBoundsRect();
  auto& list = engine_->list_;
  // Sprites created by a handler during the pass are not offered in it.
  const std::size_t count = list.size();
  int hits = 0;
  for (std::size_t i = 0; i < count && i < list.size(); ++i) {
    TSprite& other = *list[i];
    if (&other == this || !other.Collisioned) continue;
    if (!bounds.Overlaps(other.GetBoundsRect())) continue;
    if (!TestCollision(other) || !other.TestCollision(*this)) continue;
    ++hits;
    // A handler may set done to end the pass early; the game's handlers never do. The pass
    // goes on when the handler kills this sprite or clears its collision flag.
    bool done = false;
    HandleCollision(other, done);
    if (done) break;
  }
  return hits;
}

void TSprite::MarkDead() {
  if (Deaded) return;
  Deaded = true;
  // A sprite still under construction is queued when the engine adopts it.
  if (adopted_) engine_->deadList_.push_back(this);
}

void TSprite::SetZ(std::int32_t z) {
  if (z == z_) return;
  if (adopted_) engine_->LeaveDrawList(*this);
  z_ = z;
  if (adopted_) engine_->EnterDrawList(*this);
}

// --- TImageSprite ----------------------------------------------------------------------------

int TImageSprite::PictureLeft() const { return Centred(X, Width, Image ? Image->Width() : 0); }

int TImageSprite::PictureTop() const { return Centred(Y, Height, Image ? Image->Height() : 0); }

void TImageSprite::Draw(Surface& surface) const {
  if (Image == nullptr) return;
  surface.DrawImage(*Image, PictureLeft(), PictureTop(), 0);
}

void TImageSprite::MoveStep(std::int32_t moveCount) {
  AnimPos += moveCount * AnimSpeed;
  if (AnimLooped) {
    if (AnimCount > 0) {
      AnimPos = std::fmod(AnimPos, static_cast<double>(AnimCount));
      if (AnimPos < 0) AnimPos += AnimCount;
      if (AnimPos >= AnimCount) AnimPos = 0;  // -tiny + count rounds up to count
    } else {
      AnimPos = 0;
    }
  } else {
    if (AnimPos >= AnimCount) {
      AnimPos = AnimCount - 1;
      AnimSpeed = 0;
    }
    if (AnimPos < 0) {
      AnimPos = 0;
      AnimSpeed = 0;
    }
  }
}

bool TImageSprite::TestCollision(TSprite& other) {
  if (!PixelCheck) return true;
  const auto* image = dynamic_cast<const TImageSprite*>(&other);
  if (image == nullptr) return true;
  // Without a picture on either side there is nothing to compare pixel by pixel.
  if (Image == nullptr || image->Image == nullptr) return true;
  return Image->Mask().Overlaps(PictureLeft(), PictureTop(), image->Image->Mask(),
                                image->PictureLeft(), image->PictureTop());
}

// --- TBackgroundSprite -----------------------------------------------------------------------

void TBackgroundSprite::Draw(Surface& surface) const {
  if (Image == nullptr || Image->Width() <= 0 || Image->Height() <= 0) return;
  const int width = surface.SurfaceWidth();
  const int height = surface.SurfaceHeight();
  for (int y = 0; y < height; y += Image->Height())
    for (int x = 0; x < width; x += Image->Width()) surface.DrawImage(*Image, x, y, 0);
}

BoundsRect TBackgroundSprite::GetBoundsRect() const {
  // The tiled picture covers any surface, so the backdrop is never left out of DrawAll.
  constexpr int kHalfRange = 1 << 30;
  return {0, 0, kHalfRange, kHalfRange};
}

// --- TSpriteEngine ---------------------------------------------------------------------------

TSpriteEngine::~TSpriteEngine() {
  drawList_.clear();
  deadList_.clear();
  while (!list_.empty()) list_.pop_back();  // newest first, the reverse of creation
}

void TSpriteEngine::Adopt(std::unique_ptr<TSprite> sprite) {
  TSprite& ref = *sprite;
  list_.push_back(std::move(sprite));
  ref.adopted_ = true;
  EnterDrawList(ref);
  if (ref.Deaded) deadList_.push_back(&ref);
}

void TSpriteEngine::EnterDrawList(TSprite& sprite) {
  // In front of every sprite of equal Z: of equal Z the newest is drawn first.
  const auto at = std::lower_bound(drawList_.begin(), drawList_.end(), sprite.z_,
                                   [](const TSprite* s, std::int32_t z) { return s->z_ < z; });
  drawList_.insert(at, &sprite);
}

void TSpriteEngine::LeaveDrawList(TSprite& sprite) {
  const auto it = std::find(drawList_.begin(), drawList_.end(), &sprite);
  if (it != drawList_.end()) drawList_.erase(it);
}

void TSpriteEngine::MoveAll(std::int32_t moveCount) {
  // Sprites created during the pass are first moved in the next one.
  const std::size_t count = list_.size();
  for (std::size_t i = 0; i < count && i < list_.size(); ++i) {
    TSprite& sprite = *list_[i];
    if (sprite.Moved) sprite.MoveStep(moveCount);
  }
}

void TSpriteEngine::SweepDead() {
  // One at a time, last marked first; a destructor that marks another sprite is swept too.
  while (!deadList_.empty()) {
    TSprite* sprite = deadList_.back();
    deadList_.pop_back();
    LeaveDrawList(*sprite);
    const auto it = std::find_if(list_.begin(), list_.end(),
                                 [sprite](const auto& owned) { return owned.get() == sprite; });
    if (it == list_.end()) continue;
    std::unique_ptr<TSprite> owned = std::move(*it);
    list_.erase(it);
    owned.reset();
  }
}

void TSpriteEngine::DrawAll(Surface& surface) const {
  drawCount_ = 0;
  const BoundsRect screen{0, 0, surface.SurfaceWidth(), surface.SurfaceHeight()};
  for (std::size_t i = 0; i < drawList_.size(); ++i) {
    TSprite& sprite = *drawList_[i];
    if (!sprite.Visible || !sprite.GetBoundsRect().Overlaps(screen)) continue;
    sprite.Draw(surface);
    ++drawCount_;
  }
}

}  // namespace tessaril
