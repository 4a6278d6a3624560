// Serve: remove every ball, reset the ball state and put a fresh ball on the paddle.
#include "game/actors/ActorRules.h"
#include "game/actors/TsharSprite.h"
#include "game/shell/MainForm.h"

namespace tessaril {

void TMainForm::Button1Click() {
  GameState& s = State;
  s.SparkAge.fill(0);
  s.LaserArmed = false;
  s.BallCount = 1;
  s.BlastCount = 0;
  for (std::int32_t i = 1; i < DXSpriteEngine.SpriteCount(); ++i) {
    if (auto* ball = dynamic_cast<TsharSprite*>(&DXSpriteEngine.SpriteAt(i))) ball->MarkDead();
  }
  s.BallKind = 1;
  s.ClearAllBricks = false;
  s.FireBall = false;
  RestartTimer2();
  s.BallSpeed = 1.0;
  s.GameMode = ModeHeld;

  const double angle = Random(3) + 1;
  const PictureItem& picture = ImageList.Find(actors::PictureName("shar", s.BallKind));
  auto& ball = DXSpriteEngine.Create<TsharSprite>();
  ball.Angle = angle;
  ball.Image = &picture;
  ball.X = s.PaddleX + 30;
  ball.Y = s.PaddleY - 10;
  ball.SetZ(2);
  ball.Width = picture.Width();
  ball.Height = picture.Height();
}

}  // namespace tessaril
