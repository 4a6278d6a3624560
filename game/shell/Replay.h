#pragma once
// Replays at the core's boundary. The recorder stands between the core and the machine's clock,
// input, record dialog and random generator, and keeps what came through them during each game
// started from the menu; the player hands a recorded game back to the core through the same
// interfaces, so that the same rules play the same game again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "formats/RecordReplays.h"
#include "formats/ReplayFile.h"
#include "game/assets/RecordEntry.h"
#include "game/engine/Platform.h"
#include "game/engine/Random.h"
#include "game/shell/ReplayHooks.h"

namespace tessaril {

class TMainForm;

// The game state the rules play on: the state record's playing fields and every sprite's
// place. Two plays that agree here agree on what follows.
std::uint64_t StateHash(const TMainForm& form);

// A checkpoint every this many frames: a diverging playback is caught within a second of play.
inline constexpr std::int64_t kCheckpointFrames = 60;

// The replays kept beside the records: replays/last, and replays/rec1 .. rec5 by place.
using formats::LastReplayFile;
using formats::RecordReplayFile;

// The random generator seen by the core, remembering the last seed and the draws since, so a
// replay can set a fresh generator to the same point.
class TracedRandom final : public RandomGenerator {
 public:
  explicit TracedRandom(RandomGenerator& inner) : inner_(inner) {}
  void Seed(std::uint64_t seed) override;
  std::int32_t Random(std::int32_t n) override;
  double RandomReal() override;
  std::uint64_t LastSeed() const { return seed_; }
  const std::vector<std::int32_t>& Draws() const { return draws_; }

 private:
  RandomGenerator& inner_;
  std::uint64_t seed_ = 0x853c49e6748fea9bULL;  // Pcg32Random's own first seed
  std::vector<std::int32_t> draws_;
};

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

  void GameStarting(TMainForm& form, bool byClick) override;
  formats::LevelReadResult ReadLevel(const std::filesystem::path& name,
                                     const std::filesystem::path& full) override;
  std::int32_t FrameLag(std::int32_t lag) override;
  void AfterFrame(TMainForm& form) override;
  std::string RecordsRead(std::string bytes) override;
  void RecordPlaced(int place) override { place_ = place; }
  void EndOfPass(TMainForm& form) override;
  void RunEnded(TMainForm& form) override;

 private:
  class Clock;
  class Events;
  class Dialog;
  void Add(formats::ReplayItem item);
  std::size_t Bytes() const;
  void Finish(TMainForm& form);
  void Keep(const std::filesystem::path& records, const std::string& bytes);

  std::unique_ptr<Clock> clock_;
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
  // player's file (TMainForm::UseRecords).
  RecordsStore& Records();
  // After the form's start-up: sets it as it was before the click, and starts the game.
  void Begin(TMainForm& form);
  // Empty while all agrees; else "replay diverges at frame N: why".
  const std::string& Error() const { return error_; }
  bool Complete() const { return complete_; }
  std::int64_t Frames() const { return frames_; }

  void GameStarting(TMainForm&, bool) override {}
  // From the replay, never from a file.
  formats::LevelReadResult ReadLevel(const std::filesystem::path& name,
                                     const std::filesystem::path& full) override;
  std::int32_t FrameLag(std::int32_t lag) override;
  void AfterFrame(TMainForm& form) override;
  // From version 2, the records as the recorded game read them; a replay of version 1 reads
  // the played game's own file, as it always did.
  std::string RecordsRead(std::string bytes) override;
  void RecordPlaced(int) override {}
  void EndOfPass(TMainForm& form) override;
  void RunEnded(TMainForm&) override {}

 private:
  class Clock;
  class Events;
  class Dialog;
  class KeptRecords;
  friend class Clock;
  friend class Events;
  friend class Dialog;
  // The next item, when it is of this kind; else the playback stops as diverged.
  const formats::ReplayItem* Take(formats::ReplayItemKind kind, const char* what);
  bool AtEnd() const { return next_ == replay_.Items.end(); }
  bool NextIs(formats::ReplayItemKind kind) const { return !AtEnd() && next_->Kind == kind; }
  void Diverge(const std::string& why);
  void Pace(std::int64_t recordedMs);
  void ViewerInput();

  formats::Replay replay_;
  tessaril::Platform& machine_;
  bool paced_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Events> events_;
  std::unique_ptr<Dialog> dialog_;
  std::unique_ptr<KeptRecords> records_;  // the played game's own records
  Pcg32Random random_;
  tessaril::Platform platform_;

  TMainForm* form_ = nullptr;
  bool started_ = false;
  bool complete_ = false;
  formats::ReplayItems::const_iterator next_;  // the next item to give
  formats::ReplayItem taken_;                  // the last one given
  std::int64_t frames_ = 0;
  std::int32_t score_ = 0;
  std::int64_t lastMs_ = 0;
  std::string recordsRead_;  // version 3: the records as the played game last read them
  std::string error_;
  // Pacing: the last recorded reading, the recorded time since the first, the viewer's time
  // (the machine's, scaled by the speed) and the machine's last reading, in ms.
  std::optional<std::int64_t> lastPacedMs_;
  double targetMs_ = 0.0;
  double viewerMs_ = 0.0;
  std::uint64_t lastReal_ = 0;
  bool viewerPaused_ = false;
  bool fast_ = false;
};

}  // namespace tessaril
