#pragma once
// Where the main form meets a replay: the recorder of the game being played, or the player of
// one being watched. The form calls these at the points a replay must see; without a replay it
// calls nothing.
#include <cstdint>
#include <filesystem>
#include <string>

#include "formats/LevelFile.h"

namespace tessaril {

class TMainForm;

class ReplayHooks {
 public:
  virtual ~ReplayHooks() = default;
  // A game is about to start, not the demo's: by a click on the menu, or a test play's first
  // game by itself (--level); the form is as it was before.
  virtual void GameStarting(TMainForm& form, bool byClick) = 0;
  // The level file the game is about to read, given as the game names it and as its full
  // path; returns the level the game is to load.
  virtual formats::LevelReadResult ReadLevel(const std::filesystem::path& name,
                                             const std::filesystem::path& full) = 0;
  // The frame timer ticked with this lag; returns the lag the frame is to run with.
  virtual std::int32_t FrameLag(std::int32_t lag) = 0;
  virtual void AfterFrame(TMainForm& form) = 0;
  // The records file was read, these its bytes; returns the bytes the game is to go by.
  virtual std::string RecordsRead(std::string bytes) = 0;
  // The record just entered landed at this place (0 the best).
  virtual void RecordPlaced(int place) = 0;
  // One pass of the main loop is over.
  virtual void EndOfPass(TMainForm& form) = 0;
  // The main loop has ended.
  virtual void RunEnded(TMainForm& form) = 0;
};

}  // namespace tessaril
