/*
 * Plays a recorded game by answering the game's requests from one ordered list of items. The
 * clock, input, dialog, frame and records answers share the cursor next_, so the game must ask in
 * the order it was recorded in. Begin comes first: until it sets started_, the clock and input use
 * up no items. The first mismatch is kept in error_ and closes the game, and Take gives nothing
 * from then on. EndOfPass compares the final totals and sets complete_ when they agree.
 */
#include "game/shell/ReplayPlayer.h"

#include "formats/RecordsFile.h"
#include "game/shell/ReplayEvents.h"
#include "game/shell/StateHash.h"
#include "game/shell/TracedRandom.h"

namespace tessaril {
namespace fs = std::filesystem;
using formats::ReplayItem;
using formats::ReplayItemKind;

// Answers from the items. When Take gives nothing, Milliseconds repeats the last reading, so time
// stands still rather than jumping back, and the counter gives 0.
class ReplayPlayer::RecordedClock final : public tessaril::Clock {
 public:
  explicit RecordedClock(ReplayPlayer& p) : p_(p) {}
  std::uint64_t Milliseconds() override {
    if (!p_.started_) return 0;
    if (const ReplayItem* item = p_.Take(ReplayItemKind::Milliseconds, "the clock")) {
      p_.lastMs_ = item->Value;
      if (p_.paced_) p_.viewer_.Pace(item->Value, p_.game_);
    }
    return static_cast<std::uint64_t>(p_.lastMs_);
  }
  std::uint64_t PerformanceCounter() override {
    if (!p_.started_) return 0;
    const ReplayItem* item = p_.Take(ReplayItemKind::Counter, "the performance counter");
    return item ? static_cast<std::uint64_t>(item->Value) : 0;
  }
  void Sleep(int) override {}  // the recorded clock readings already hold the waits

 private:
  ReplayPlayer& p_;
};

class ReplayPlayer::Events final : public EventSource {
 public:
  explicit Events(ReplayPlayer& p) : p_(p) {}
  bool PollEvent(InputEvent& event) override {
    if (!p_.started_) return false;
    // The viewer's own input is handled at every poll, before the recorded one is answered.
    if (p_.paced_) p_.viewer_.Input(p_.game_);
    if (p_.error_.empty() && p_.NextIs(ReplayItemKind::Event)) {
      // The kind is already checked, so the item is read straight from the cursor, and an event
      // leaves taken_ alone.
      event = EventOf(*p_.next_);
      ++p_.next_;
      return true;
    }
    // The recording holds an item for an empty poll too, which is used up here. Any other kind at
    // this point is a divergence.
    p_.Take(ReplayItemKind::NoEvent, "input");
    return false;
  }

 private:
  ReplayPlayer& p_;
};

// The name and the answer as they were given; a confirmed entry goes into the played game's
// own records.
class ReplayPlayer::Dialog final : public RecordDialogView {
 public:
  explicit Dialog(ReplayPlayer& p) : p_(p) {}
  void RunModal(RecordEntryForm& form) override {
    const ReplayItem* item = p_.Take(ReplayItemKind::Dialog, "the record dialog");
    if (item == nullptr) return;
    form.FormActivate();
    form.Edit1 = item->Text;
    form.Edit1Selected = false;
    // An entry that was not confirmed returns without the click, its text filled in all the same.
    if (item->Flag) form.Button1Click();
  }

 private:
  ReplayPlayer& p_;
};

// The records file of the played game, as the recorded game found it at the click, in memory:
// a record entered goes into it as into the file.
class ReplayPlayer::KeptRecords final : public RecordsStore {
 public:
  explicit KeptRecords(std::string bytes) : bytes_(std::move(bytes)) {}
  std::string Read() override { return bytes_; }
  formats::RecordEntry Enter(const std::string& name, std::int32_t score,
                             const std::function<std::string(std::string)>& seen) override {
    // When given, seen gets the current bytes and returns those the record is entered into. A
    // negative Place leaves the kept bytes as they were.
    formats::RecordEntry entry =
        formats::EnterRecordInto(seen ? seen(bytes_) : bytes_, name, score);
    if (entry.Place >= 0) bytes_ = entry.Bytes;
    return entry;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// replay_ is declared first and so initialised first: records_ and next_ read the moved-in copy,
// not the emptied parameter. The game gets a platform with the machine's display and sound, but
// this player's events, clock and dialog.
ReplayPlayer::ReplayPlayer(formats::Replay replay, tessaril::Platform& machine, bool paced)
    : replay_(std::move(replay)),
      machine_(machine),
      paced_(paced),
      clock_(std::make_unique<RecordedClock>(*this)),
      events_(std::make_unique<Events>(*this)),
      dialog_(std::make_unique<Dialog>(*this)),
      records_(std::make_unique<KeptRecords>(replay_.RecordsAtStart)),
      platform_{machine.display,       machine.audio, machine.music,
                machine.forceFeedback, *events_,      *clock_,
                machine.loadingWindow, *dialog_,      machine.messages},
      next_(replay_.Items.begin()),
      viewer_(machine) {}

ReplayPlayer::~ReplayPlayer() {
  if (paced_) machine_.display.SetFrameDropping(false);
}

RecordsStore& ReplayPlayer::Records() { return *records_; }

void ReplayPlayer::Begin(ReplayedGame& game) {
  // Set before anything can diverge, as Diverge closes the game through it.
  game_ = &game;
  game.PlayWith(
      replay_.Version < formats::kPortableMathsReplayVersion ? RecordedMaths() : PortableMaths(),
      replay_.Version >= formats::kKeyboardPaddleReplayVersion);
  recordsRead_ = replay_.RecordsAtStart;
  if (!replay_.FirstLevel.empty()) game.SetFirstLevelFile(replay_.FirstLevel);
  // Brings the generator to where it stood at the start by making the earlier draws again, in
  // order and by kind: kept calls 5, kRealDraw, 3 become Random(5), RandomReal(), Random(3).
  random_.Seed(replay_.RandomSeed);
  for (const std::int32_t n : replay_.RandomCalls) {
    if (n == kRealDraw) {
      random_.RandomReal();
    } else {
      random_.Random(n);
    }
  }
  GameStart start;
  start.PaddleX = replay_.PaddleX;
  start.ControllerX = replay_.ControllerX;
  start.DebugOverlay = replay_.DebugOverlay;
  start.PauseOnFocusLoss = replay_.PauseOnFocusLoss;
  start.MenuTick = replay_.MenuTick;
  // Older versions' checkpoints never looked at the menu's tick, nor did they keep it.
  game.SetStart(start, replay_.Version >= formats::kWholeStateReplayVersion);
  // Only after the set-up, so that clock readings and polls made during it take no items from the
  // game.
  started_ = true;
  // The recorded time sets the pace, not the display: the frames it has no time for (the game
  // recorded at more frames a second than it shows, or played faster) are not shown.
  if (paced_) machine_.display.SetFrameDropping(true);
  viewer_.Start();
  if (replay_.Items.empty()) return Diverge("the replay holds no game");
  // A game started by a click needs no call here: the click is among the items and arrives through
  // PollEvent.
  if (!replay_.StartedByClick) game.StartFirstLevel();
}

// The result points at taken_, which the next successful Take overwrites, so callers must be done
// with it by then. On a mismatch the cursor stays where it is.
const ReplayItem* ReplayPlayer::Take(ReplayItemKind kind, const char* what) {
  if (!error_.empty()) return nullptr;
  if (AtEnd()) {
    Diverge(std::string("the game asked for ") + what + " after the replay's end");
    return nullptr;
  }
  if (next_->Kind != kind) {
    Diverge(std::string("the game asked for ") + what + " where the replay has item kind " +
            std::to_string(static_cast<int>(next_->Kind)));
    return nullptr;
  }
  taken_ = *next_;
  ++next_;
  return &taken_;
}

// Only the first reason is kept, since later ones would merely follow from it.
void ReplayPlayer::Diverge(const std::string& why) {
  if (!error_.empty()) return;
  error_ = "replay diverges at frame " + std::to_string(frames_) + ": " + why;
  if (game_) game_->Close();
}

formats::LevelReadResult ReplayPlayer::ReadLevel(const fs::path& name, const fs::path&) {
  // Found by name, not by the cursor, so a level can be read again though the replay holds it
  // once. generic_string writes the name with forward slashes, as the recorder did.
  for (const formats::ReplayLevel& level : replay_.Levels) {
    if (level.Name != name.generic_string()) continue;
    if (!level.Missing) return formats::ReadLevelBytes(level.Bytes);
    formats::LevelReadResult missing;  // as the game reads a file that is not there
    missing.Opened = false;
    missing.Missing = true;
    return missing;
  }
  Diverge("the game read the level '" + name.generic_string() + "', which the replay lacks");
  formats::LevelReadResult none;
  none.Opened = false;
  none.Missing = true;
  return none;
}

std::string ReplayPlayer::RecordsRead(std::string bytes) {
  // Where no item was recorded for the read, taking one would diverge, so the bytes pass through:
  // in older versions, before the start and after completion.
  if (replay_.Version < formats::kRecordsReadReplayVersion || !started_ || complete_) return bytes;
  const ReplayItem* item = Take(ReplayItemKind::Records, "the records file");
  if (item == nullptr) return bytes;
  recordsRead_ = item->Text;
  return item->Text;
}

std::int32_t ReplayPlayer::FrameLag(std::int32_t lag) {
  // Counted before the item is taken, as in the recorder, so the first frame is 1 and a checkpoint
  // of frame 60 is compared with frames_ at 60.
  ++frames_;
  // The reader has refused any lag no game takes.
  const ReplayItem* item = Take(ReplayItemKind::Frame, "a frame");
  return item ? static_cast<std::int32_t>(item->Value) : lag;
}

void ReplayPlayer::AfterFrame(ReplayedGame& game) {
  // A negative score is passed over and the last other one stays: 1200 followed by -1 still ends
  // as 1200, by the recorder's rule.
  if (game.State().Score >= 0) score_ = game.State().Score;
  // No checkpoint here is no error. One left untaken makes the next Take diverge, as the kinds
  // differ.
  if (!error_.empty() || !NextIs(ReplayItemKind::Checkpoint)) return;
  const ReplayItem& item = *Take(ReplayItemKind::Checkpoint, "a checkpoint");
  if (item.Value != frames_) {
    Diverge("the replay has the checkpoint of frame " + std::to_string(item.Value));
  } else if (item.Hash != StateHashOfVersion(replay_.Version, game.State(), game.Sprites())) {
    Diverge("the game state differs");
  }
}

void ReplayPlayer::EndOfPass(ReplayedGame& game) {
  if (!error_.empty() || complete_) return;
  // Used-up items end the playback even off the menu, since a recording may stop when the window
  // is closed in mid-game.
  if (!AtEnd() && !game.BackOnMenu()) return;
  if (!AtEnd()) return Diverge("the game ended before the replay did");
  // Version 1 kept the records file as it was at the end; from version 2, as the game last read
  // them.
  const std::string& records =
      replay_.Version < formats::kRecordsReadReplayVersion ? records_->Bytes() : recordsRead_;
  // Gives both numbers, as in "it ended with score 1200, recorded 1300". The chain below stops at
  // the first difference.
  const auto differs = [&](const char* what, std::int64_t played, std::int64_t recorded) {
    Diverge(std::string("it ended with ") + what + " " + std::to_string(played) + ", recorded " +
            std::to_string(recorded));
  };
  if (frames_ != replay_.Frames) {
    differs("frames", frames_, replay_.Frames);
  } else if (score_ != replay_.FinalScore) {
    differs("score", score_, replay_.FinalScore);
  } else if (game.State().Lives != replay_.FinalLives) {
    differs("lives", game.State().Lives, replay_.FinalLives);
  } else if (game.State().LevelNo != replay_.FinalLevel) {
    differs("level", game.State().LevelNo, replay_.FinalLevel);
  } else if (records != replay_.RecordsAtEnd) {
    Diverge("it ended with other records than were recorded");
  }
  // Set before Close, so that records read from here on ask for no item.
  complete_ = error_.empty();
  game.Close();
}

}  // namespace tessaril
