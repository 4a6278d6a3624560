// Serve: remove every ball, reset the ball state and put a fresh ball on the paddle.
#include "formats/Catalogue.h"
#include "game/actors/TsharSprite.h"
#include "game/levels/Levels.h"

namespace tessaril {

void Serve(World& world) {
  GameState& s = world.State();
  s.SparkAge.fill(0);
  s.LaserArmed = false;
  s.BallCount = 1;
  s.BlastCount = 0;
  world.ForEach<TsharSprite>([](TsharSprite& ball) { ball.MarkDead(); });
  s.BallKind = 1;
  s.ClearAllBricks = false;
  s.FireBall = false;
  world.RestartTimer2();
  s.BallSpeed = 1.0;
  s.GameMode = ModeHeld;

  const double angle = world.Random(3) + 1;
  const PictureItem& picture = world.Picture(catalogue::ItemName("shar", s.BallKind));
  auto& ball = world.SpawnSized<TsharSprite>(picture);
  ball.Angle = angle;
  ball.X = s.PaddleX + 30;
  ball.Y = s.PaddleY - 10;
  ball.SetZ(2);
}

}  // namespace tessaril
