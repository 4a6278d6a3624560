// Load a level: remove the bricks, reset the level state and place the bricks of a level file.
// The caller serves.
#include <string>

#include "formats/Catalogue.h"
#include "formats/ErrorText.h"
#include "formats/LevelFile.h"
#include "game/actors/TMonoSprite.h"
#include "game/levels/Levels.h"

namespace tessaril {

namespace {

constexpr std::int32_t kGridLeft = 100;  // column 0; columns -2 and -1 lie left of it
constexpr std::int32_t kGridTop = 60;

void ResetLevelState(GameState& s) {
  s.BallCount = 0;
  s.PaddleSize = 3;
  s.BallKind = 1;
  s.ClearAllBricks = false;
  s.FireBall = false;
  s.BricksCleared = 0;
}

// A brick on its grid cell, on a random frame of its animation (frame 1 when still).
void PlaceBrick(World& world, const formats::LevelRecord& record) {
  const std::int32_t kind = record.Kind == 0 ? 1 : record.Kind;
  const std::int32_t frameTick = world.Random(50);
  std::int32_t frame = world.Random(4) + 1;
  if (!catalogue::BrickKindOf(kind).Animated) frame = 1;
  const PictureItem& picture = world.Picture(catalogue::BrickPictureName(kind, frame));
  const std::int32_t w = picture.Width();
  const std::int32_t h = picture.Height();
  auto& brick = world.Spawn<TMonoSprite>();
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

}  // namespace

std::filesystem::path LevelFileOf(std::int32_t levelNo) {
  return std::filesystem::path("levels") / ("lev" + std::to_string(levelNo) + ".lev");
}

std::optional<std::string> LevelFault(const formats::LevelReadResult& level) {
  if (!level.Opened) {
    if (level.Missing) return std::nullopt;
    return formats::Fill(formats::M_("cannot be read (%s); the level is skipped"),
                         {level.OpenError});
  }
  if (!level.Error) return std::nullopt;
  // The count itself is not a number (nothing was declared), or a record's value is.
  const char* pattern =
      level.DeclaredCount == 0
          ? formats::M_("line %s holds '%s', not a number; the level is skipped")
          : formats::M_("line %s holds '%s', not a number; the level ends before it");
  return formats::Fill(pattern, {std::to_string(level.Error->Line), level.Error->Text});
}

std::optional<std::string> LoadLevel(World& world, const formats::LevelReadResult& level) {
  GameState& s = world.State();
  world.ForEach<TMonoSprite>([](TMonoSprite& brick) { brick.MarkDead(); });
  ResetLevelState(s);

  // Records the reader leaves out (outside the grid, no picture for their kind) are not
  // counted, so every level can be finished.
  s.LevelGoal = level.DeclaredCount <= 0 ? level.DeclaredCount
                                         : static_cast<std::int32_t>(level.Records.size());
  for (const formats::LevelRecord& record : level.Records) PlaceBrick(world, record);
  s.GameMode = ModeHeld;
  return LevelFault(level);
}

}  // namespace tessaril
