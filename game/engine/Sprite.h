#pragma once
// The sprite engine: sprites in creation order, a drawing list by Z, move and collision passes,
// dead marking and sweeping. The actors of the game rely on exactly these rules.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/engine/ImageList.h"
#include "game/engine/Surface.h"

namespace tessaril {

class TSpriteEngine;

// A box in surface pixels: left <= x < Left + Width, top <= y < Top + Height.
struct BoundsRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  // Strict overlap: boxes that only touch do not overlap.
  bool Overlaps(const BoundsRect& other) const;
};

class TSprite {
 public:
  explicit TSprite(TSpriteEngine& engine);
  virtual ~TSprite() = default;
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  // Virtual operations, in the engine's slot order.
  // Called by this sprite's own collision pass once per accepted overlapping sprite.
  virtual void HandleCollision(TSprite& other, bool& done);
  virtual void Draw(Surface& surface) const;
  // One move of the engine's move pass; moveCount is the frame's lag in milliseconds.
  virtual void MoveStep(std::int32_t moveCount);
  // Left and top are X and Y truncated toward zero.
  virtual BoundsRect GetBoundsRect() const;
  virtual bool TestCollision(TSprite& other);

  // Collision pass: offers every other collision-enabled sprite that overlaps strictly and
  // accepts (both ways); returns the number of HandleCollision calls. 0 at once when this
  // sprite is dead or not collision-enabled. Goes on after the handler marks this sprite dead.
  int CheckCollisions();
  // Marks dead and queues for the next SweepDead; nothing else changes until then.
  void MarkDead();

  TSpriteEngine& Engine() const { return *engine_; }
  std::int32_t Z() const { return z_; }
  // Re-enters the drawing list in front of (drawn before) every sprite of equal Z; setting the
  // current value does nothing.
  void SetZ(std::int32_t z);

  double X = 0.0, Y = 0.0;
  std::int32_t Width = 0, Height = 0;
  bool Deaded = false;      // marked dead, waiting for the sweep
  bool Collisioned = true;  // takes part in collision passes
  bool Moved = true;        // moved by the move pass
  bool Visible = true;      // drawn by DrawAll

 private:
  friend class TSpriteEngine;
  TSpriteEngine* engine_;
  std::int32_t z_ = 0;
  bool adopted_ = false;  // handed to the engine: in its list and its drawing list
};

class TImageSprite : public TSprite {
 public:
  explicit TImageSprite(TSpriteEngine& engine) : TSprite(engine) {}

  void Draw(Surface& surface) const override;
  // Base animation step (see AnimPos and friends).
  void MoveStep(std::int32_t moveCount) override;
  // With PixelCheck on and an image sprite on the other side: true only if some pixel of the
  // overlap of the two drawn pictures is opaque in both. Otherwise true.
  bool TestCollision(TSprite& other) override;

  // Top-left corner where the picture is drawn: centred in the box.
  int PictureLeft() const;
  int PictureTop() const;

  const PictureItem* Image = nullptr;
  bool PixelCheck = false;
  std::int32_t AnimCount = 0;
  bool AnimLooped = false;
  double AnimPos = 0.0;
  double AnimSpeed = 0.0;
  std::int32_t AnimStart = 0;
  bool Tile = false;
  bool Transparent = true;
};

// A picture repeated over the whole surface from (0, 0); the game's backdrop.
class TBackgroundSprite : public TImageSprite {
 public:
  explicit TBackgroundSprite(TSpriteEngine& engine) : TImageSprite(engine) {}
  void Draw(Surface& surface) const override;
  BoundsRect GetBoundsRect() const override;
};

class TSpriteEngine {
 public:
  TSpriteEngine() = default;
  virtual ~TSpriteEngine();
  TSpriteEngine(const TSpriteEngine&) = delete;
  TSpriteEngine& operator=(const TSpriteEngine&) = delete;

  // Creates a sprite of class T in this engine (appended to the list, Z 0) and returns it.
  // The engine owns it; only SweepDead frees it.
  template <class T, class... Args>
  T& Create(Args&&... args) {
    static_assert(std::is_base_of_v<TSprite, T>);
    auto sprite = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *sprite;
    Adopt(std::move(sprite));
    return ref;
  }

  // Moves every move-enabled sprite in list order; the count is taken at the start.
  void MoveAll(std::int32_t moveCount);
  // Frees every sprite marked dead, the last marked first.
  void SweepDead();
  // Draws the visible sprites whose bounds meet the surface, in ascending Z.
  void DrawAll(Surface& surface) const;

  std::int32_t SpriteCount() const { return static_cast<std::int32_t>(list_.size()); }
  TSprite& SpriteAt(std::int32_t index) const { return *list_[static_cast<std::size_t>(index)]; }
  // Sprites drawn by the last DrawAll.
  std::int32_t DrawCount() const { return drawCount_; }

 private:
  friend class TSprite;
  void Adopt(std::unique_ptr<TSprite> sprite);
  void EnterDrawList(TSprite& sprite);
  void LeaveDrawList(TSprite& sprite);

  std::vector<std::unique_ptr<TSprite>> list_;  // creation order
  std::vector<TSprite*> drawList_;              // ascending Z
  std::vector<TSprite*> deadList_;              // marking order
  mutable std::int32_t drawCount_ = 0;          // a count of the drawing, not of the sprites' state
};

}  // namespace tessaril
