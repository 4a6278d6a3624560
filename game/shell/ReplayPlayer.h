#pragma once
// The player of a replay: hands the recorded game back to the core through the same interfaces
// it came in by, so that the same rules play the same game again, and checks each checkpoint.
#include <cstdint>
#include <memory>
#include <string>

#include "formats/ReplayFile.h"
#include "game/assets/RecordEntry.h"
#include "game/engine/Random.h"
#include "game/machine/Platform.h"
#include "game/shell/ReplayHooks.h"
#include "game/shell/ReplayViewer.h"

namespace tessaril {

class ReplayPlayer final : public ReplayHooks {
 public:
  // machine: the display, sound and messages to play on. paced: the game goes at its recorded
  // speed, and the machine's own input is the viewer's (p pauses, the right arrow held goes
  // four times as fast, Esc leaves); unpaced, as fast as it can, for tests.
  // Each checkpoint the replay holds is checked after its frame.
  ReplayPlayer(formats::Replay replay, tessaril::Platform& machine, bool paced);
  ~ReplayPlayer() override;
  tessaril::Platform& Platform() { return platform_; }
  RandomGenerator& Random() { return random_; }
  // The records the played game reads and writes: a copy of its own in memory, never the
  // player's file (TGame::UseRecords).
  RecordsStore& Records();
  // After the game's start-up: sets it as it was before the click, and starts the game.
  void Begin(ReplayedGame& game);
  // Empty while all agrees; else "replay diverges at frame N: why".
  const std::string& Error() const { return error_; }
  bool Complete() const { return complete_; }
  std::int64_t Frames() const { return frames_; }

  void GameStarting(ReplayedGame&, const GameStart&, bool) override {}
  // From the replay, never from a file.
  formats::LevelReadResult ReadLevel(const std::filesystem::path& name,
                                     const std::filesystem::path& full) override;
  std::int32_t FrameLag(std::int32_t lag) override;
  void AfterFrame(ReplayedGame& game) override;
  // From version 2, the records as the recorded game read them; a replay of version 1 reads
  // the played game's own file, as it always did.
  std::string RecordsRead(std::string bytes) override;
  void RecordPlaced(int) override {}
  void EndOfPass(ReplayedGame& game) override;
  void RunEnded(ReplayedGame&) override {}

 private:
  class RecordedClock;
  class Events;
  class Dialog;
  class KeptRecords;
  friend class RecordedClock;
  friend class Events;
  friend class Dialog;
  // The next item, when it is of this kind; else the playback stops as diverged.
  const formats::ReplayItem* Take(formats::ReplayItemKind kind, const char* what);
  bool AtEnd() const { return next_ == replay_.Items.end(); }
  bool NextIs(formats::ReplayItemKind kind) const { return !AtEnd() && next_->Kind == kind; }
  void Diverge(const std::string& why);

  formats::Replay replay_;
  tessaril::Platform& machine_;
  bool paced_;
  std::unique_ptr<RecordedClock> clock_;
  std::unique_ptr<Events> events_;
  std::unique_ptr<Dialog> dialog_;
  std::unique_ptr<KeptRecords> records_;  // the played game's own records
  Pcg32Random random_;
  tessaril::Platform platform_;

  ReplayedGame* game_ = nullptr;
  bool started_ = false;
  bool complete_ = false;
  formats::ReplayItems::const_iterator next_;  // the next item to give
  formats::ReplayItem taken_;                  // the last one given
  std::int64_t frames_ = 0;
  std::int32_t score_ = 0;
  std::int64_t lastMs_ = 0;
  std::string recordsRead_;  // version 3: the records as the played game last read them
  std::string error_;
  ReplayViewer viewer_;  // paced playbacks only
};

}  // namespace tessaril
