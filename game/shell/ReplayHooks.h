#pragma once
// Where the game meets a replay: the recorder of the game being played, or the player of one
// being watched. The game and its main loop call these at the points a replay must see; without
// a replay they call nothing. A replay reaches the game only through ReplayedGame.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/LevelFile.h"
#include "game/actors/GameState.h"
#include "game/engine/Maths.h"
#include "game/engine/Sprite.h"
#include "game/machine/Platform.h"

namespace tessaril {

// The game as it stood before the click that started it: what a replay keeps of it, and sets
// again before it plays.
struct GameStart {
  double PaddleX = 0.0;
  std::optional<double> ControllerX;  // the controller's pointer, when it had one
  bool DebugOverlay = false;
  bool PauseOnFocusLoss = false;
  std::int32_t MenuTick = 1;
  // Kept, not set: the level file a test play starts on (empty for the menu's), the records
  // file's bytes the game starts from, and what pushes the paddle (the events that push so
  // from rest).
  std::string FirstLevel;
  std::string RecordsAtStart;
  std::vector<InputEvent> Pushes;
};

// What a replay sees of the game and may do to it.
class ReplayedGame {
 public:
  virtual ~ReplayedGame() = default;
  virtual const GameState& State() const = 0;
  virtual const TSpriteEngine& Sprites() const = 0;
  // Back on the menu, the game over and no name being asked for.
  virtual bool BackOnMenu() const = 0;
  virtual std::filesystem::path RecordsFile() const = 0;
  virtual void Close() = 0;
  virtual bool Closed() const = 0;
  // Before a replay plays: the rules it was made with, the level a test play starts on, the
  // game set as it was before the click (the menu's tick only where the replay kept it), and a
  // test play's first game started.
  virtual void PlayWith(const RulesMaths& maths, bool keyboardPaddle) = 0;
  virtual void SetFirstLevelFile(std::filesystem::path file) = 0;
  virtual void SetStart(const GameStart& start, bool withMenuTick) = 0;
  virtual void StartFirstLevel() = 0;
};

class ReplayHooks {
 public:
  virtual ~ReplayHooks() = default;
  // A game is about to start, not the demo's: by a click on the menu, or a test play's first
  // game by itself (--level); the game is as it was before.
  virtual void GameStarting(ReplayedGame& game, const GameStart& start, bool byClick) = 0;
  // The level file the game is about to read, given as the game names it and as its full
  // path; returns the level the game is to load.
  virtual formats::LevelReadResult ReadLevel(const std::filesystem::path& name,
                                             const std::filesystem::path& full) = 0;
  // The frame timer ticked with this lag; returns the lag the frame is to run with.
  virtual std::int32_t FrameLag(std::int32_t lag) = 0;
  virtual void AfterFrame(ReplayedGame& game) = 0;
  // The records file was read, these its bytes; returns the bytes the game is to go by.
  virtual std::string RecordsRead(std::string bytes) = 0;
  // The record just entered landed at this place (0 the best).
  virtual void RecordPlaced(int place) = 0;
  // One pass of the main loop is over.
  virtual void EndOfPass(ReplayedGame& game) = 0;
  // The main loop has ended.
  virtual void RunEnded(ReplayedGame& game) = 0;
};

}  // namespace tessaril
