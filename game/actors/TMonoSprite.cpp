// The brick: blast test, animation by picture, removal on the menu; BrickHit scores and removes.
#include "game/actors/TMonoSprite.h"

#include "game/actors/ActorRules.h"
#include "game/shell/MainForm.h"

namespace tessaril {

namespace {

constexpr double kBlastReachX = 51.0;  // strict: a 50 x 20 grid neighbour is inside, 51 is not
constexpr double kBlastReachY = 21.0;
constexpr std::int32_t kTicksPerFrame = 20;
constexpr std::int32_t kFrameCount = 5;  // frames 4 and 5 repeat 2 and 1: 1, 2, 3, 2, 1

bool StillKind(std::int32_t kind) { return kind == 1 || kind == 4 || kind == 5; }

}  // namespace

void BrickHit(TMonoSprite& brick) {
  TMainForm& form = FormOf(brick);
  GameState& s = form.State;
  brick.Collisioned = false;
  form.PlaySound("snd");
  form.StartEffect("eff1");
  if (brick.Kind == 3) {
    // A ring of 254 points: the 255th point of one serve overwrites the first.
    if (s.BlastCount < kBlastSlots) s.BlastCount += 1;
    if (s.BlastCount >= kBlastSlots) s.BlastCount = 1;
    s.BlastX[static_cast<std::size_t>(s.BlastCount)] = actors::RoundInt(brick.X);
    s.BlastY[static_cast<std::size_t>(s.BlastCount)] = actors::RoundInt(brick.Y);
    brick.MarkDead();
  }
  brick.MarkDead();
  s.BricksCleared += 1;
  s.Score += 3 * brick.Kind + 1;
}

void TMonoSprite::MoveStep(std::int32_t moveCount) {
  TMainForm& form = FormOf(*this);
  GameState& s = form.State;

  // Points stored while this loop runs are this brick's own; the bound is taken once.
  const std::int32_t blasts = s.BlastCount;
  for (std::int32_t i = 1; i <= blasts && i < kBlastSlots; ++i) {
    const double bx = s.BlastX[static_cast<std::size_t>(i)];
    const double by = s.BlastY[static_cast<std::size_t>(i)];
    if (bx - kBlastReachX < X && X < bx + kBlastReachX && by - kBlastReachY < Y &&
        Y < by + kBlastReachY) {
      if (Collisioned) BrickHit(*this);
      Collisioned = false;
    }
  }

  TImageSprite::MoveStep(moveCount);
  PixelCheck = true;

  if (!StillKind(Kind)) {
    FrameTick += 1;
    if (FrameTick >= kTicksPerFrame) {
      FrameTick = 0;
      Frame += 1;
      if (Frame > kFrameCount) Frame = 1;
    }
  } else {
    Frame = 1;
  }

  // During the level intro the picture holds while Frame keeps counting.
  if (s.GameMode != ModeMenu && s.GameMode != ModeIntro) {
    Image = &form.ImageList.Find(actors::PictureName("kirp", Kind, Frame));
  }
  if (s.GameMode == ModeMenu) MarkDead();
  if (s.ClearField) MarkDead();
}

}  // namespace tessaril
