#pragma once
// A whole game in a test: a temporary game folder with a small asset pack, a TMainForm on fake
// platform pieces, started to its menu. A field with a ball and three bricks is a few lines.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/actors/TBonSprite.h"
#include "game/actors/TMonoSprite.h"
#include "game/actors/TPlayerSprite.h"
#include "game/actors/TPulSprite.h"
#include "game/actors/TsharSprite.h"
#include "game/assets/RecordEntry.h"
#include "game/shell/MainForm.h"
#include "tests/game/support/FakePlatform.h"
#include "tests/support/TempFolder.h"

namespace tessaril::testing {

// Sizes of the pictures of the small asset pack.
inline constexpr int kBallSize = 10;
inline constexpr int kPaddleHeight = 14;
inline constexpr int kPaddleWidths[5] = {60, 80, 100, 120, 140};
inline constexpr int kBonusWidth = 36, kBonusHeight = 16;
inline constexpr int kGunWidth = 20, kGunHeight = 12;
inline constexpr int kBulletWidth = 4, kBulletHeight = 12;

// Writes every bitmap file the loading step reads: opaque rectangles of the sizes above
// (bricks 50 x 20), keyed pictures with a one-pixel black border where that makes masks
// interesting. Levels and the records file are written by the tests that need them.
void WriteMiniAssetPack(const std::filesystem::path& folder);

class TestGame {
 public:
  // started: run start-up (activation, loading, display) so the game waits on its menu.
  explicit TestGame(bool started = true);

  // Writes levels/lev<n>.lev holding these records (column, row, kind).
  void WriteLevel(int number, const std::vector<std::array<int, 3>>& records);
  void WriteRecords(const std::string& bytes);
  std::string ReadFile(const std::string& relative) const;

  // Advances the clock by lagMs and runs one frame.
  void Frame(std::int32_t lagMs = 10);
  void Frames(int count, std::int32_t lagMs = 10);
  // One pass of the main loop after advancing the clock.
  void Pass(std::int32_t advanceMs = 10);

  // Sprites of the engine (positions 1 ..) of class T, in list order, dead ones included.
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> found;
    for (std::int32_t i = 0; i < form.Game().Sprites().SpriteCount(); ++i)
      if (auto* s = dynamic_cast<T*>(&form.Game().Sprites().SpriteAt(i))) found.push_back(s);
    return found;
  }
  template <class T>
  std::vector<T*> Live() {
    std::vector<T*> found;
    for (T* s : All<T>())
      if (!s->Deaded) found.push_back(s);
    return found;
  }

  // Direct construction of actors, as the game's own procedures make them.
  TMonoSprite& AddBrick(int column, int row, int kind);
  TsharSprite& AddBall(double x, double y, double angle);
  TBonSprite& AddBonus(double x, double y, int kind, double fallSpeed = 1.0);
  TPlayerSprite& Paddle();

  GameState& S() { return form.Game().State(); }

  TempFolder folder;
  FakePlatform fake;
  ScriptedRandom random;
  TMainForm form;
};

}  // namespace tessaril::testing
