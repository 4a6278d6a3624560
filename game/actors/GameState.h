#pragma once
// The game-wide variables: one record, owned by the main form, seen by every part of the game.
#include <array>
#include <cstdint>
#include <string>

namespace tessaril {

// Codes of GameMode. The debug overlay prints the raw number, so the values are fixed.
enum GameModeCode : std::int32_t {
  ModeInPlay = 1,     // balls move and bounce
  ModeIntro = 25,     // level intro: ball held, banner shown, only a click launches
  ModeMenu = 30,      // menu screen
  ModeHeld = 100,     // a served ball waits on the paddle
  ModeClearing = 300  // inside a ball's step while the field is being cleared
};

inline constexpr int kSparkCount = 50;
inline constexpr int kBlastSlots = 255;  // BlastX/BlastY are used 1-based, 1 .. 254
inline constexpr int kRecordCount = 5;

struct GameState {
  std::int32_t GameMode = 0;
  std::int32_t Score = 0;
  std::int32_t Lives = 0;
  std::int32_t LevelNo = 0;
  std::int32_t BricksCleared = 0;
  std::int32_t LevelGoal = 0;
  std::int32_t BallCount = 0;
  std::int32_t PaddleSize = 0;
  std::int32_t BallKind = 0;
  double PaddleX = 0.0;
  double PaddleY = 0.0;
  double BallSpeed = 0.0;
  std::int32_t BallX = 0;
  std::int32_t BallY = 0;

  std::int32_t BlastCount = 0;
  // Index 0 is never used; 1 .. 254 hold blast points, 255 is declared and never written.
  std::array<std::int32_t, kBlastSlots + 1> BlastX{};
  std::array<std::int32_t, kBlastSlots + 1> BlastY{};

  std::array<std::int32_t, kSparkCount> SparkX{};
  std::array<std::int32_t, kSparkCount> SparkY{};
  std::array<std::int32_t, kSparkCount> SparkAge{};  // 0 = free slot

  // Index 0 is place 1, the best.
  std::array<std::int32_t, kRecordCount> RecordScores{};
  std::array<std::string, kRecordCount> RecordNames{};

  std::int32_t MenuTick = 1;

  // Request flags: one part of the game asks another to act at its next step.
  bool ClearField = false;
  bool LifeLost = false;
  bool DebugOverlay = false;
  bool FireBall = false;
  bool ClearAllBricks = false;
  bool AssetsLoaded = false;
  bool MusicOn = false;
  bool LaserArmed = false;
  bool ShotReady = false;
  bool MusicSaved = false;
  bool CheatUsed = false;
};

// How a field of the state counts when two plays of one game are compared (a replay's
// checkpoints).
enum class StateField {
  Played,   // the rules play on it
  Spark,    // a table by spark slot: only the slots in use (SparkAge not 0) count
  Blast,    // a table by blast point: only points 1 .. BlastCount count
  Machine,  // follows the machine, not the game: whether music was found and plays
};

// Every field of GameState, in its order, with how it counts: the one list that the state hash
// goes by. The structured binding must name every field, so one added to GameState and not
// here stops the build. The tables' free slots hold what an earlier game left there, which the
// rules never read and a replay does not carry.
template <class State, class Visit>
void VisitStateFields(State& s, Visit&& visit) {
  auto& [GameMode, Score, Lives, LevelNo, BricksCleared, LevelGoal, BallCount, PaddleSize, BallKind,
         PaddleX, PaddleY, BallSpeed, BallX, BallY, BlastCount, BlastX, BlastY, SparkX, SparkY,
         SparkAge, RecordScores, RecordNames, MenuTick, ClearField, LifeLost, DebugOverlay,
         FireBall, ClearAllBricks, AssetsLoaded, MusicOn, LaserArmed, ShotReady, MusicSaved,
         CheatUsed] = s;
  using enum StateField;
  visit(Played, GameMode);
  visit(Played, Score);
  visit(Played, Lives);
  visit(Played, LevelNo);
  visit(Played, BricksCleared);
  visit(Played, LevelGoal);
  visit(Played, BallCount);
  visit(Played, PaddleSize);
  visit(Played, BallKind);
  visit(Played, PaddleX);
  visit(Played, PaddleY);
  visit(Played, BallSpeed);
  visit(Played, BallX);
  visit(Played, BallY);
  visit(Played, BlastCount);
  visit(Blast, BlastX);
  visit(Blast, BlastY);
  visit(Spark, SparkX);
  visit(Spark, SparkY);
  visit(Played, SparkAge);
  visit(Played, RecordScores);
  visit(Played, RecordNames);
  visit(Played, MenuTick);
  visit(Played, ClearField);
  visit(Played, LifeLost);
  visit(Played, DebugOverlay);
  visit(Played, FireBall);
  visit(Played, ClearAllBricks);
  visit(Played, AssetsLoaded);
  visit(Machine, MusicOn);
  visit(Played, LaserArmed);
  visit(Played, ShotReady);
  visit(Machine, MusicSaved);
  visit(Played, CheatUsed);
}

}  // namespace tessaril
