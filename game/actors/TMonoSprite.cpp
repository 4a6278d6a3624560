// The brick: blast test, animation by picture, removal on the menu; BrickHit scores and removes.
#include "game/actors/TMonoSprite.h"

#include "formats/Catalogue.h"
#include "game/actors/ActorRules.h"

namespace tessaril {

namespace {

constexpr double kBlastReachX = 51.0;  // strict: a 50 x 20 grid neighbour is inside, 51 is not
constexpr double kBlastReachY = 21.0;
constexpr std::int32_t kTicksPerFrame = 20;

}  // namespace

void BrickHit(TMonoSprite& brick) {
  World& world = brick.GameWorld();
  GameState& s = world.State();
  const catalogue::BrickKind& kind = catalogue::BrickKindOf(brick.Kind);
  brick.Collisioned = false;
  world.PlaySound("snd");
  world.StartEffect("eff1");
  if (kind.Explodes) {
    // A ring of 254 points: the 255th point of one serve overwrites the first.
    if (s.BlastCount < kBlastSlots) s.BlastCount += 1;
    if (s.BlastCount >= kBlastSlots) s.BlastCount = 1;
    s.BlastX[static_cast<std::size_t>(s.BlastCount)] = RoundInt(brick.X);
    s.BlastY[static_cast<std::size_t>(s.BlastCount)] = RoundInt(brick.Y);
    brick.MarkDead();
  }
  brick.MarkDead();
  s.BricksCleared += 1;
  s.Score += kind.Score;
}

void TMonoSprite::MoveStep(std::int32_t moveCount) {
  GameState& s = State();
  takeBlasts();
  TImageSprite::MoveStep(moveCount);
  PixelCheck = true;
  animate();

  // During the level intro the picture holds while Frame keeps counting.
  if (s.GameMode != ModeMenu && s.GameMode != ModeIntro) {
    Image = &GameWorld().Picture(catalogue::BrickPictureName(Kind, Frame));
  }
  if (s.GameMode == ModeMenu) MarkDead();
  if (s.ClearField) MarkDead();
}

// A blast point within one grid cell takes the brick. Points stored while this loop runs are
// this brick's own; the bound is taken once. A brick already marked dead is on its way out and
// only waits for the sweep (the clear-all pass counts and marks bricks but leaves them in the
// collisions): a blast that reaches it then must not count or score it a second time.
void TMonoSprite::takeBlasts() {
  const GameState& s = State();
  const std::int32_t blasts = s.BlastCount;
  for (std::int32_t i = 1; i <= blasts && i < kBlastSlots; ++i) {
    const double bx = s.BlastX[static_cast<std::size_t>(i)];
    const double by = s.BlastY[static_cast<std::size_t>(i)];
    if (bx - kBlastReachX < X && X < bx + kBlastReachX && by - kBlastReachY < Y &&
        Y < by + kBlastReachY) {
      if (Collisioned && !Deaded) BrickHit(*this);
      Collisioned = false;
    }
  }
}

// Animated kinds step through their frames, one every 20 move steps; still kinds stay on 1.
void TMonoSprite::animate() {
  if (!catalogue::BrickKindOf(Kind).Animated) {
    Frame = 1;
    return;
  }
  FrameTick += 1;
  if (FrameTick >= kTicksPerFrame) {
    FrameTick = 0;
    Frame += 1;
    if (Frame > catalogue::kBrickFrames) Frame = 1;
  }
}

}  // namespace tessaril
