// Load level LevelNo: remove the bricks, reset the level state and place the bricks of
// levels/lev<N>.lev. The caller serves.
#include <string>

#include "formats/LevelFile.h"
#include "game/actors/ActorRules.h"
#include "game/actors/TMonoSprite.h"
#include "game/shell/MainForm.h"

namespace tessaril {

namespace {

constexpr std::int32_t kGridLeft = 100;  // column 0; columns -2 and -1 lie left of it
constexpr std::int32_t kGridTop = 60;

bool StillKind(std::int32_t kind) { return kind == 1 || kind == 4 || kind == 5; }

}  // namespace

void TMainForm::Button2Click() {
  GameState& s = State;
  for (std::int32_t i = 1; i < DXSpriteEngine.SpriteCount(); ++i) {
    if (auto* brick = dynamic_cast<TMonoSprite*>(&DXSpriteEngine.SpriteAt(i))) brick->MarkDead();
  }
  s.BallCount = 0;
  s.PaddleSize = 3;
  s.BallKind = 1;
  s.ClearAllBricks = false;
  s.FireBall = false;
  s.BricksCleared = 0;

  // A missing file reads as an empty level, which the next ball step completes at once.
  // Records the reader leaves out (outside the grid, no picture for their kind) are not
  // counted, so every level can be finished.
  const formats::LevelReadResult level = formats::ReadLevelFile(
      PathOf(std::filesystem::path("levels") / ("lev" + std::to_string(s.LevelNo) + ".lev")));
  s.LevelGoal = level.DeclaredCount <= 0 ? level.DeclaredCount
                                         : static_cast<std::int32_t>(level.Records.size());

  for (const formats::LevelRecord& record : level.Records) {
    const std::int32_t kind = record.Kind == 0 ? 1 : record.Kind;
    const std::int32_t frameTick = Random(50);
    std::int32_t frame = Random(4) + 1;
    if (StillKind(kind)) frame = 1;
    const PictureItem& picture = ImageList.Find(actors::PictureName("kirp", kind, frame));
    const std::int32_t w = picture.Width();
    const std::int32_t h = picture.Height();
    auto& brick = DXSpriteEngine.Create<TMonoSprite>();
    brick.Kind = kind;
    brick.FrameTick = frameTick;
    brick.Frame = frame;
    brick.Image = &picture;
    brick.X = w * record.Column + kGridLeft;
    brick.Y = h * record.Row + kGridTop;
    brick.SetZ(1);
    brick.Width = w;
    brick.Height = h;
  }
  s.GameMode = ModeHeld;
}

}  // namespace tessaril
