// The ball: flight, walls, lost balls, the end of a turn, game over, level completion, and its
// bounces off bricks and the paddle.
#include "game/actors/TsharSprite.h"

#include <cmath>
#include <numbers>

#include "formats/Catalogue.h"
#include "game/actors/ActorRules.h"
#include "game/actors/TBonSprite.h"
#include "game/actors/TMonoSprite.h"
#include "game/actors/TPlayerSprite.h"

namespace tessaril {

using std::numbers::pi;

namespace {

constexpr double kHalfPi = pi / 2;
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
// The longest piece of flight between two collision passes, in pixels. The ball (10 px) meets
// the paddle (14 px) or a brick (20 px) somewhere along any 24 px of its path, so no piece can
// carry it across either; a frame at 60 a second never needs more than one piece.
constexpr double kMaxFlightPiece = 16.0;

// Bounce effects of the three walls: sound, pulse, speed-up.
void WallBounce(World& world) {
  world.PlaySound("pop");
  world.StartEffect("eff1");
  actors::SpeedUp(world.State());
}

void EmitSpark(World& world, double x, double y) {
  GameState& s = world.State();
  for (int i = 0; i < kSparkCount; ++i) {
    if (s.SparkAge[i] != 0) continue;
    s.SparkX[i] = RoundInt(x) + world.Random(10);
    s.SparkY[i] = RoundInt(y) + world.Random(10);
    s.SparkAge[i] = 1;
    return;
  }
}

// A random quarter to half turn.
double RandomTurn(World& world) { return (world.RandomReal() + 1) * kHalfPi; }

}  // namespace

void TsharSprite::MoveStep(std::int32_t moveCount) {
  World& world = GameWorld();
  GameState& s = State();

  world.Randomize();
  s.BallX = TruncInt(X);
  s.BallY = TruncInt(Y);
  if (s.FireBall) EmitSpark(world, X, Y);
  if (s.ClearField) s.GameMode = ModeClearing;

  TImageSprite::MoveStep(moveCount);

  if (s.GameMode == ModeMenu) MarkDead();
  if (s.GameMode == ModeHeld || s.GameMode == ModeIntro) X = s.PaddleX + kRideOffset;
  if (s.GameMode == ModeInPlay) flyInPieces(moveCount);

  if (Y > world.Height() + kLostMargin) handleLostBall();
  if (s.LifeLost) endTurn();
  if (s.BricksCleared >= s.LevelGoal) completeLevel();

  CheckCollisions();
}

// A slow frame (a window drag, a busy machine) must not let the ball through the paddle or a
// brick: a long step is flown in pieces, each but the last followed by a collision pass (the
// last one's is the step's own). The distance flown is the same, so the game keeps its speed.
void TsharSprite::flyInPieces(std::int32_t moveCount) {
  const double distance = std::abs(State().BallSpeed + kSpeedOffset) * moveCount * kStepScale;
  if (distance <= kMaxFlightPiece) {
    moveInFlight(moveCount);
    return;
  }
  const int pieces = static_cast<int>(std::ceil(distance / kMaxFlightPiece));
  const double piece = static_cast<double>(moveCount) / pieces;
  for (int k = 1; k < pieces; ++k) {
    moveInFlight(piece);
    CheckCollisions();
    if (Deaded || State().GameMode != ModeInPlay) return;
  }
  moveInFlight(piece);
}

// One step along the angle, the picture of the current ball kind, then the corners and walls.
// The bottom is open: no floor bounce.
void TsharSprite::moveInFlight(double moveCount) {
  GameState& s = State();
  const double step = (s.BallSpeed + kSpeedOffset) * moveCount * kStepScale;
  const RulesMaths& maths = GameWorld().Maths();
  X += maths.Sin(Angle) * step;
  Y += maths.Cos(Angle) * step;

  if (!s.FireBall && s.BallKind == 4) s.BallKind = 1;
  if (s.FireBall) s.BallKind = 4;
  Image = &GameWorld().Picture(catalogue::ItemName("shar", s.BallKind));

  turnInTopCorners();
  bounceOffWalls();
}

// The two top corners turn the ball by a random quarter to half turn; it leaves the corner in
// a later step.
void TsharSprite::turnInTopCorners() {
  World& world = GameWorld();
  if (X <= 0 && Y <= 0) Angle += RandomTurn(world);
  if (X >= world.Width() - kRightMargin && Y <= 0) Angle += RandomTurn(world);
}

// Beyond two borders at once (a corner) no wall acts; otherwise each wall mirrors the angle
// with a little jitter and puts the ball back inside.
void TsharSprite::bounceOffWalls() {
  World& world = GameWorld();
  const double w = world.Width();
  const double h = world.Height();
  const bool beyondTwoBorders =
      (X <= 0 && Y <= 0) || (X >= w && Y <= 0) || (X <= 0 && Y >= h) || (X >= w && Y >= h);
  if (beyondTwoBorders) return;
  const auto jitter = [&] { return (world.RandomReal() - 0.5) * kWallJitter; };
  if (X >= w - kRightMargin) {
    Angle = 2 * pi - Angle + jitter();
    WallBounce(world);
    X = w - kRightMargin - 1;
  }
  if (X <= 0) {
    Angle = 2 * pi - Angle + jitter();
    WallBounce(world);
    X = 1.0;
  }
  if (Y <= 0) {
    Angle = pi - Angle + jitter();
    WallBounce(world);
    Y = 1.0;
  }
}

// A ball below the field is gone; the last one in play ends the turn.
void TsharSprite::handleLostBall() {
  GameState& s = State();
  s.BallCount -= 1;
  MarkDead();
  Y = kParkedY;
  if (s.BallCount <= 0) s.LifeLost = true;
}

// Every ball goes; a life is spent, and the next turn starts or the game is over.
void TsharSprite::endTurn() {
  GameState& s = State();
  s.BallCount = 0;
  MarkDead();
  s.LifeLost = false;
  Y = kParkedY;
  s.Lives -= 1;
  if (s.Lives >= 0) {
    startNextTurn();
  } else if (s.GameMode != ModeMenu) {
    endGame();
  }
}

void TsharSprite::startNextTurn() {
  World& world = GameWorld();
  GameState& s = State();
  world.Button1Click();
  s.GameMode = ModeHeld;
  s.PaddleSize = 3;
  s.LifeLost = false;
  world.RestartTimer2();
}

// LifeLost stays set on purpose: the frame loop's clearing pass runs endTurn once more for
// every ball still in the engine, and only the first of them reaches the record entry.
void TsharSprite::endGame() {
  GameState& s = State();
  s.Lives = -1;
  s.LifeLost = true;
  s.ClearField = true;
  s.GameMode = ModeMenu;
  if (!s.CheatUsed && s.Score > s.RecordScores[kRecordCount - 1]) {
    GameWorld().ShowRecordEntry();
    MarkDead();
  }
}

// Every ball goes, and the next level (after the last, the first) is loaded and introduced.
void TsharSprite::completeLevel() {
  World& world = GameWorld();
  GameState& s = State();
  world.ForEach<TsharSprite>([](TsharSprite& ball) { ball.MarkDead(); });
  if (s.LevelNo <= kLastLevel) s.LevelNo += 1;
  if (s.LevelNo > kLastLevel) s.LevelNo = 1;
  world.Button2Click();
  world.Button1Click();
  s.GameMode = ModeIntro;
  world.RestartTimer2();
}

void TsharSprite::HandleCollision(TSprite& other, bool& /*done*/) {
  if (auto* brick = dynamic_cast<TMonoSprite*>(&other)) {
    bounceOffBrick(*brick);
  } else if (dynamic_cast<TPlayerSprite*>(&other) != nullptr) {
    bounceOffPaddle();
  }
  actors::SpeedUp(State());
}

void TsharSprite::bounceOffBrick(TMonoSprite& brick) {
  World& world = GameWorld();
  GameState& s = State();
  const double dropX = X;
  const double dropY = Y;
  if (catalogue::BrickKindOf(brick.Kind).Armoured) {
    // Armour cracks: the ball is pushed back one unscaled step and, unless it is a fire ball,
    // turned by a random quarter to half turn. Not scored; the brick stays in play.
    brick.Kind = catalogue::kCrackedKind;
    world.PlaySound("morf");
    world.StartEffect("eff1");
    X -= world.Maths().Sin(Angle) * (s.BallSpeed + kSpeedOffset);
    Y -= world.Maths().Cos(Angle) * (s.BallSpeed + kSpeedOffset);
    if (!s.FireBall) Angle += RandomTurn(world);
  } else {
    if (brick.Collisioned) BrickHit(brick);
    brick.Collisioned = false;
    if (!s.FireBall) {
      const double brickBottom = brick.Y + brick.Height;
      const double ballBottom = Y + Height;
      const bool inBottomBand = brickBottom - kBrickBand < Y && Y < brickBottom;
      // The mirror of the bottom band: a falling ball whose lower edge has just entered the
      // brick's top 5 pixels came down onto the top face and goes back up. Without it such a
      // ball would carve straight down through the field.
      const bool fallingOntoTop =
          world.Maths().Cos(Angle) > 0 && brick.Y < ballBottom && ballBottom < brick.Y + kBrickBand;
      Angle = inBottomBand || fallingOntoTop ? pi - Angle : 2 * pi - Angle;
    }
  }
  DropBonus(brick, dropX, dropY);
}

// Sunk into the paddle: lifted out; in an edge zone: turned outward; then mirrored upward.
void TsharSprite::bounceOffPaddle() {
  const GameState& s = State();
  const double w = GameWorld().PaddlePicture().Width();
  if (s.PaddleY < Y && Y < s.PaddleY + kSinkDepth) Y -= kSinkLift;
  if (s.PaddleX < X && X < s.PaddleX + kEdgeZone) Angle -= kEdgeTurn;
  if (s.PaddleX + w - kEdgeZone < X && X < s.PaddleX + w) Angle += kEdgeTurn;
  Angle = pi - Angle;
}

void CreateExtraBall(World& world) {
  GameState& s = world.State();
  world.Randomize();
  const PictureItem& picture = world.Picture(catalogue::ItemName("shar", s.BallKind));
  const double angle = pi / (world.Random(6) + 1) - kHalfPi;
  auto& ball = world.SpawnSized<TsharSprite>(picture);
  ball.X = s.BallX + 5.0;
  ball.Y = s.BallY + 5.0;
  ball.SetZ(2);
  ball.Angle = angle;
  s.BallCount += 1;
}

}  // namespace tessaril
