#include "game/shell/ReplayRecorder.h"

#include <charconv>
#include <iostream>

#include "game/assets/RecordEntry.h"
#include "game/shell/Language.h"
#include "game/shell/ReplayEvents.h"
#include "game/shell/ReplayFiles.h"
#include "game/shell/StateHash.h"

namespace tessaril {
namespace fs = std::filesystem;
using formats::ReplayItem;
using formats::ReplayItemKind;

class ReplayRecorder::RecordingClock final : public tessaril::Clock {
 public:
  RecordingClock(ReplayRecorder& r, tessaril::Clock& inner) : r_(r), inner_(inner) {}
  std::uint64_t Milliseconds() override {
    const std::uint64_t v = inner_.Milliseconds();
    if (r_.recording_) r_.Add(Reading(ReplayItemKind::Milliseconds, static_cast<std::int64_t>(v)));
    return v;
  }
  std::uint64_t PerformanceCounter() override {
    const std::uint64_t v = inner_.PerformanceCounter();
    if (r_.recording_) r_.Add(Reading(ReplayItemKind::Counter, static_cast<std::int64_t>(v)));
    return v;
  }
  void Sleep(int ms) override { inner_.Sleep(ms); }

 private:
  ReplayRecorder& r_;
  tessaril::Clock& inner_;
};

class ReplayRecorder::Events final : public EventSource {
 public:
  Events(ReplayRecorder& r, EventSource& inner) : r_(r), inner_(inner) {}
  bool PollEvent(InputEvent& event) override {
    const bool got = inner_.PollEvent(event);
    // The click that starts a game comes before the game does: it is kept until then.
    if (got) r_.lastPolled_ = EventItem(event);
    if (r_.recording_) r_.Add(got ? r_.lastPolled_ : Reading(ReplayItemKind::NoEvent, 0));
    return got;
  }

 private:
  ReplayRecorder& r_;
  EventSource& inner_;
};

class ReplayRecorder::Dialog final : public RecordDialogView {
 public:
  Dialog(ReplayRecorder& r, RecordDialogView& inner) : r_(r), inner_(inner) {}
  // The records read under the lock when OK went through come after the dialog's item, where
  // the played game reads them; a read of an OK that failed and was tried again is not kept.
  void RunModal(RecordEntryForm& form) override {
    r_.inDialog_ = true;
    r_.readInDialog_.reset();
    inner_.RunModal(form);
    r_.inDialog_ = false;
    if (!r_.recording_) return;
    ReplayItem item;
    item.Kind = ReplayItemKind::Dialog;
    item.Flag = form.Confirmed;
    item.Text = form.Edit1;
    // The score entered, by which the record finds its replay.
    std::int32_t score = 0;
    std::from_chars(form.Label2.data(), form.Label2.data() + form.Label2.size(), score);
    item.Value = score;
    r_.Add(std::move(item));
    if (form.Confirmed && r_.readInDialog_) r_.Add(std::move(*r_.readInDialog_));
    r_.readInDialog_.reset();
  }

 private:
  ReplayRecorder& r_;
  RecordDialogView& inner_;
};

ReplayRecorder::ReplayRecorder(tessaril::Platform& machine, RandomGenerator& random,
                               fs::path folder, std::int64_t checkpointFrames, std::size_t maxBytes)
    : clock_(std::make_unique<RecordingClock>(*this, machine.clock)),
      events_(std::make_unique<Events>(*this, machine.events)),
      dialog_(std::make_unique<Dialog>(*this, machine.recordDialog)),
      random_(random),
      platform_{machine.display,       machine.audio, machine.music,
                machine.forceFeedback, *events_,      *clock_,
                machine.loadingWindow, *dialog_,      machine.messages},
      folder_(std::move(folder)),
      checkpointFrames_(checkpointFrames),
      maxBytes_(maxBytes) {}

ReplayRecorder::~ReplayRecorder() = default;

// A game longer than a replay can hold is not kept: said once, and its items let go. Looked at
// every so many items, which take a few bytes each; a 64th of the bound is kept for those added
// meanwhile and for the numbers of the file's header.
void ReplayRecorder::Add(ReplayItem item) {
  replay_.Items.push_back(item);
  if (replay_.Items.size() % 1024 != 0 || Bytes() + maxBytes_ / 64 <= maxBytes_) return;
  recording_ = false;
  replay_ = formats::Replay{};
  if (saidTooLong_) return;
  saidTooLong_ = true;
  std::cerr << "tessaril: "
            << Fill(TerminalMessage(M_("the game is longer than a replay can hold (%s MB); its "
                                       "replay is not kept")),
                    {std::to_string(maxBytes_ >> 20)})
            << "\n";
}

// About what the replay's file will take, its records at the end as the game last read them.
std::size_t ReplayRecorder::Bytes() const {
  std::size_t bytes = replay_.Items.Bytes().size() + replay_.RecordsAtStart.size() +
                      records_.size() + replay_.FirstLevel.size() + 5 * replay_.RandomCalls.size();
  for (const formats::ReplayLevel& level : replay_.Levels)
    bytes += level.Name.size() + level.Bytes.size();
  return bytes;
}

void ReplayRecorder::GameStarting(ReplayedGame& game, const GameStart& start, bool byClick) {
  if (recording_) Finish(game);
  replay_ = formats::Replay{};
  replay_.FirstLevel = start.FirstLevel;
  replay_.StartedByClick = byClick;
  replay_.RandomSeed = random_.LastSeed();
  replay_.RandomCalls = random_.Draws();
  replay_.PaddleX = start.PaddleX;
  replay_.ControllerX = start.ControllerX;
  replay_.DebugOverlay = start.DebugOverlay;
  replay_.MenuTick = start.MenuTick;
  replay_.PauseOnFocusLoss = start.PauseOnFocusLoss;
  replay_.RecordsAtStart = start.RecordsAtStart;
  records_ = replay_.RecordsAtStart;
  // A key or stick held through the start goes on pushing in the game: it is held first.
  for (const InputEvent& push : start.Pushes) replay_.Items.push_back(EventItem(push));
  if (byClick) replay_.Items.push_back(lastPolled_);
  recording_ = true;
  frames_ = 0;
  score_ = 0;
  place_ = -1;
}

// Read once, for the game and for the replay alike.
formats::LevelReadResult ReplayRecorder::ReadLevel(const fs::path& name, const fs::path& full) {
  if (!recording_) return formats::ReadLevelFile(full);
  std::string bytes;
  const formats::LevelReadResult read = formats::ReadLevelFile(full, bytes);
  for (const formats::ReplayLevel& level : replay_.Levels)
    if (level.Name == name.generic_string()) return read;
  formats::ReplayLevel level;
  level.Name = name.generic_string();
  level.Missing = !read.Opened;
  level.Bytes = std::move(bytes);
  replay_.Levels.push_back(std::move(level));
  return read;
}

std::int32_t ReplayRecorder::FrameLag(std::int32_t lag) {
  if (recording_) {
    ++frames_;
    Add(Reading(ReplayItemKind::Frame, lag));
  }
  return lag;
}

void ReplayRecorder::AfterFrame(ReplayedGame& game) {
  if (!recording_) return;
  if (game.State().Score >= 0) score_ = game.State().Score;
  if (frames_ % checkpointFrames_ == 0) {
    ReplayItem item = Reading(ReplayItemKind::Checkpoint, frames_);
    item.Hash = StateHash(game.State(), game.Sprites());
    Add(std::move(item));
  }
}

std::string ReplayRecorder::RecordsRead(std::string bytes) {
  if (recording_) {
    ReplayItem item;
    item.Kind = ReplayItemKind::Records;
    item.Text = bytes;
    records_ = bytes;
    if (inDialog_) {
      readInDialog_ = std::move(item);
    } else {
      Add(std::move(item));
    }
  }
  return bytes;
}

void ReplayRecorder::EndOfPass(ReplayedGame& game) {
  if (recording_ && game.BackOnMenu()) Finish(game);
}

// A game the player leaves by closing the window is kept as far as it went.
void ReplayRecorder::RunEnded(ReplayedGame& game) {
  if (recording_) Finish(game);
}

void ReplayRecorder::Finish(ReplayedGame& game) {
  recording_ = false;
  replay_.FinalScore = score_;
  replay_.FinalLives = game.State().Lives;
  replay_.FinalLevel = game.State().LevelNo;
  replay_.Frames = frames_;
  // As this game last read them: another game may have written since.
  replay_.RecordsAtEnd = records_;
  last_ = std::move(replay_);
  replay_ = formats::Replay{};
  Keep(game.RecordsFile(), formats::WriteReplay(*last_));
}

// The record entry is done and kept whatever happens here: a replay that cannot be written
// costs the replay only, and is said once.
void ReplayRecorder::Keep(const fs::path& records, const std::string& bytes) {
  try {
    KeepReplayFiles(folder_, records, *last_, bytes, place_ >= 0);
  } catch (const std::exception& e) {
    if (!saidCannotKeep_) {
      saidCannotKeep_ = true;
      std::cerr << "tessaril: "
                << Fill(TerminalMessage(M_("the replay was not kept: %s")),
                        {TerminalErrorMessage(e.what())})
                << "\n";
    }
  }
  place_ = -1;
}

}  // namespace tessaril
