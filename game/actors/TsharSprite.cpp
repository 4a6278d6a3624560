// The ball: flight, walls, lost balls, the end of a turn, game over, level completion, and its
// bounces off bricks and the paddle.
#include "game/actors/TsharSprite.h"

#include <cmath>

#include "game/actors/ActorRules.h"
#include "game/actors/TBonSprite.h"
#include "game/actors/TMonoSprite.h"
#include "game/actors/TPlayerSprite.h"
#include "game/shell/MainForm.h"

namespace tessaril {

using actors::kHalfPi;
using actors::kPi;

namespace {

constexpr double kSpeedOffset = 5.0;
constexpr double kStepScale = 0.08;
constexpr double kWallJitter = 0.1;
constexpr double kRightMargin = 20.0;
constexpr double kLostMargin = 20.0;
constexpr double kParkedY = 100.0;  // keeps a dead ball from being counted as lost twice
constexpr double kRideOffset = 65.0;
constexpr double kEdgeZone = 20.0;
constexpr double kEdgeTurn = 0.5;
constexpr double kSinkDepth = 20.0;
constexpr double kSinkLift = 10.0;
constexpr double kBrickBand = 5.0;
constexpr std::int32_t kLastLevel = 30;

// Bounce effects of the three walls: sound, pulse, speed-up.
void WallBounce(TMainForm& form) {
  form.PlaySound("pop");
  form.StartEffect("eff1");
  actors::SpeedUp(form.State);
}

void EmitSpark(TMainForm& form, double x, double y) {
  GameState& s = form.State;
  for (int i = 0; i < kSparkCount; ++i) {
    if (s.SparkAge[i] != 0) continue;
    s.SparkX[i] = actors::RoundInt(x) + form.Random(10);
    s.SparkY[i] = actors::RoundInt(y) + form.Random(10);
    s.SparkAge[i] = 1;
    return;
  }
}

}  // namespace

void TsharSprite::MoveStep(std::int32_t moveCount) {
  TMainForm& form = FormOf(*this);
  GameState& s = form.State;

  form.Randomize();
  s.BallX = actors::TruncInt(X);
  s.BallY = actors::TruncInt(Y);
  if (s.FireBall) EmitSpark(form, X, Y);
  if (s.ClearField) s.GameMode = ModeClearing;

  TImageSprite::MoveStep(moveCount);

  if (s.GameMode == ModeMenu) MarkDead();
  if (s.GameMode == ModeHeld || s.GameMode == ModeIntro) X = s.PaddleX + kRideOffset;

  if (s.GameMode == ModeInPlay) {
    const double step = (s.BallSpeed + kSpeedOffset) * moveCount * kStepScale;
    X += std::sin(Angle) * step;
    Y += std::cos(Angle) * step;

    if (!s.FireBall && s.BallKind == 4) s.BallKind = 1;
    if (s.FireBall) s.BallKind = 4;
    Image = &form.ImageList.Find(actors::PictureName("shar", s.BallKind));

    // The two top corners turn the ball by a random quarter to half turn; it leaves the corner
    // in a later step.
    if (X <= 0 && Y <= 0) Angle += (form.RandomReal() + 1) * kHalfPi;
    if (X >= form.Width() - kRightMargin && Y <= 0) Angle += (form.RandomReal() + 1) * kHalfPi;

    const double w = form.Width();
    const double h = form.Height();
    const bool beyondTwoBorders =
        (X <= 0 && Y <= 0) || (X >= w && Y <= 0) || (X <= 0 && Y >= h) || (X >= w && Y >= h);
    if (!beyondTwoBorders) {
      if (X >= form.Width() - kRightMargin) {
        Angle = 2 * kPi - Angle + (form.RandomReal() - 0.5) * kWallJitter;
        WallBounce(form);
        X = form.Width() - kRightMargin - 1;
      }
      if (X <= 0) {
        Angle = 2 * kPi - Angle + (form.RandomReal() - 0.5) * kWallJitter;
        WallBounce(form);
        X = 1.0;
      }
      if (Y <= 0) {
        Angle = kPi - Angle + (form.RandomReal() - 0.5) * kWallJitter;
        WallBounce(form);
        Y = 1.0;
      }
    }
    // The bottom is open: no floor bounce.
  }

  if (Y > form.Height() + kLostMargin) {
    s.BallCount -= 1;
    MarkDead();
    Y = kParkedY;
    if (s.BallCount <= 0) s.LifeLost = true;
  }

  if (s.LifeLost) {
    s.BallCount = 0;
    MarkDead();
    s.LifeLost = false;
    Y = kParkedY;
    s.Lives -= 1;
    if (s.Lives >= 0) {
      form.Button1Click();
      s.GameMode = ModeHeld;
      s.PaddleSize = 3;
      s.LifeLost = false;
      form.RestartTimer2();
    } else if (s.GameMode != ModeMenu) {
      // Game over. LifeLost stays set on purpose: the frame loop's clearing pass runs this
      // branch once more for every ball still in the engine.
      s.Lives = -1;
      s.LifeLost = true;
      s.ClearField = true;
      s.GameMode = ModeMenu;
      if (!s.CheatUsed && s.Score > s.RecordScores[kRecordCount - 1]) {
        form.ShowRecordEntry();
        MarkDead();
      }
    }
  }

  if (s.BricksCleared >= s.LevelGoal) {
    TSpriteEngine& engine = Engine();
    for (std::int32_t i = 1; i < engine.SpriteCount(); ++i) {
      if (auto* ball = dynamic_cast<TsharSprite*>(&engine.SpriteAt(i))) ball->MarkDead();
    }
    if (s.LevelNo <= kLastLevel) s.LevelNo += 1;
    if (s.LevelNo > kLastLevel) s.LevelNo = 1;
    form.Button2Click();
    form.Button1Click();
    s.GameMode = ModeIntro;
    form.RestartTimer2();
  }

  CheckCollisions();
}

void TsharSprite::HandleCollision(TSprite& other, bool& /*done*/) {
  TMainForm& form = FormOf(*this);
  GameState& s = form.State;

  if (auto* brick = dynamic_cast<TMonoSprite*>(&other)) {
    const double dropX = X;
    const double dropY = Y;
    if (brick->Kind == 5) {
      // Armour cracks: the ball is pushed back one unscaled step and, unless it is a fire ball,
      // turned by a random quarter to half turn. Not scored; the brick stays in play.
      brick->Kind = 4;
      form.PlaySound("morf");
      form.StartEffect("eff1");
      X -= std::sin(Angle) * (s.BallSpeed + kSpeedOffset);
      Y -= std::cos(Angle) * (s.BallSpeed + kSpeedOffset);
      if (!s.FireBall) Angle += (form.RandomReal() + 1) * kHalfPi;
    } else {
      if (brick->Collisioned) BrickHit(*brick);
      brick->Collisioned = false;
      if (!s.FireBall) {
        const double brickBottom = brick->Y + brick->Height;
        const double ballBottom = Y + Height;
        const bool inBottomBand = brickBottom - kBrickBand < Y && Y < brickBottom;
        // The mirror of the bottom band: a falling ball whose lower edge has just entered the
        // brick's top 5 pixels came down onto the top face and goes back up. Without it such a
        // ball would carve straight down through the field.
        const bool fallingOntoTop =
            std::cos(Angle) > 0 && brick->Y < ballBottom && ballBottom < brick->Y + kBrickBand;
        if (inBottomBand || fallingOntoTop) {
          Angle = kPi - Angle;
        } else {
          Angle = 2 * kPi - Angle;
        }
      }
    }
    DropBonus(*brick, dropX, dropY);
  } else if (dynamic_cast<TPlayerSprite*>(&other) != nullptr) {
    const double w = form.ImageList.Find(actors::PictureName("pod", s.PaddleSize)).Width();
    if (s.PaddleY < Y && Y < s.PaddleY + kSinkDepth) Y -= kSinkLift;
    if (s.PaddleX < X && X < s.PaddleX + kEdgeZone) Angle -= kEdgeTurn;
    if (s.PaddleX + w - kEdgeZone < X && X < s.PaddleX + w) Angle += kEdgeTurn;
    Angle = kPi - Angle;
  }

  actors::SpeedUp(s);
}

void TMainForm::CreateExtraBall() {
  Randomize();
  const PictureItem& picture = ImageList.Find(actors::PictureName("shar", State.BallKind));
  const double angle = kPi / (Random(6) + 1) - kHalfPi;
  auto& ball = DXSpriteEngine.Create<TsharSprite>();
  ball.Image = &picture;
  ball.Width = picture.Width();
  ball.Height = picture.Height();
  ball.X = State.BallX + 5.0;
  ball.Y = State.BallY + 5.0;
  ball.SetZ(2);
  ball.Angle = angle;
  State.BallCount += 1;
}

}  // namespace tessaril
