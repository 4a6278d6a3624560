#pragma once
// The recorder stands between the core and the machine's clock, input, record dialog and random
// generator, and keeps what came through them during each game started from the menu (or a test
// play's), as replays/last and beside the record it set.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "formats/ReplayFile.h"
#include "game/engine/Random.h"
#include "game/machine/Platform.h"
#include "game/shell/ReplayHooks.h"
#include "game/shell/TracedRandom.h"

namespace tessaril {

// A checkpoint every this many frames: a diverging playback is caught within a second of play.
inline constexpr std::int64_t kCheckpointFrames = 60;

class ReplayRecorder final : public ReplayHooks {
 public:
  // folder: where the records are kept; the replays go in its replays/ folder. A game whose
  // replay would pass maxBytes is not kept.
  ReplayRecorder(tessaril::Platform& machine, RandomGenerator& random, std::filesystem::path folder,
                 std::int64_t checkpointFrames = kCheckpointFrames,
                 std::size_t maxBytes = formats::kMaxReplayBytes);
  ~ReplayRecorder() override;
  // What the core is to be given in place of the machine's own.
  tessaril::Platform& Platform() { return platform_; }
  RandomGenerator& Random() { return random_; }
  // The last game recorded, once it has ended.
  const std::optional<formats::Replay>& LastGame() const { return last_; }
  bool Recording() const { return recording_; }

  void GameStarting(ReplayedGame& game, const GameStart& start, bool byClick) override;
  formats::LevelReadResult ReadLevel(const std::filesystem::path& name,
                                     const std::filesystem::path& full) override;
  std::int32_t FrameLag(std::int32_t lag) override;
  void AfterFrame(ReplayedGame& game) override;
  std::string RecordsRead(std::string bytes) override;
  void RecordPlaced(int place) override { place_ = place; }
  void EndOfPass(ReplayedGame& game) override;
  void RunEnded(ReplayedGame& game) override;

 private:
  class RecordingClock;
  class Events;
  class Dialog;
  void Add(formats::ReplayItem item);
  std::size_t Bytes() const;
  void Finish(ReplayedGame& game);
  void Keep(const std::filesystem::path& records, const std::string& bytes);

  std::unique_ptr<RecordingClock> clock_;
  std::unique_ptr<Events> events_;
  std::unique_ptr<Dialog> dialog_;
  TracedRandom random_;
  tessaril::Platform platform_;
  std::filesystem::path folder_;
  std::int64_t checkpointFrames_;
  std::size_t maxBytes_;

  bool recording_ = false;
  formats::Replay replay_;
  std::string records_;  // the records file as the game last read it
  bool inDialog_ = false;
  std::optional<formats::ReplayItem> readInDialog_;  // the last read of the record dialog
  formats::ReplayItem lastPolled_;
  std::int64_t frames_ = 0;
  std::int32_t score_ = 0;
  int place_ = -1;
  bool saidCannotKeep_ = false;
  bool saidTooLong_ = false;
  std::optional<formats::Replay> last_;
};

}  // namespace tessaril
