// Recording a game as it comes in through the platform, and playing it out again.
#include "game/shell/Replay.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <iostream>
#include <system_error>

#include "formats/AtomicFile.h"
#include "formats/RecordsFile.h"
#include "game/shell/ErrorText.h"
#include "game/shell/Language.h"
#include "game/shell/MainForm.h"

namespace tessaril {
namespace fs = std::filesystem;
using formats::ReplayItem;
using formats::ReplayItemKind;

namespace {

// 64-bit FNV-1a: each byte is XORed in before the multiplication. Add takes the bytes of a value
// from the lowest up by shifting, so the result does not depend on the machine's byte order.
class Fnv {
 public:
  void Add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (v >> (8 * i)) & 0xFF;
      hash_ *= 0x100000001b3ULL;
    }
  }
  void Int(std::int64_t v) { Add(static_cast<std::uint64_t>(v)); }
  // Hashes the bit pattern, not a rounded value, so a difference in the last bit of a position
  // already gives another hash; 0.0 and -0.0 differ as well.
  void Real(double v) { Add(std::bit_cast<std::uint64_t>(v)); }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// The counterpart of EventOf: a field of InputEvent has to be copied in both functions, or
// playback hands the game a different event from the one recorded. Alt travels in Flag, which
// dialog items use for the confirmed answer.
ReplayItem EventItem(const InputEvent& e) {
  ReplayItem item;
  item.Kind = ReplayItemKind::Event;
  item.EventType = static_cast<std::uint8_t>(e.Type);
  item.X = e.X;
  item.Y = e.Y;
  item.Key = e.Key;
  item.Flag = e.Alt;
  item.Text = e.Text;
  item.Stick = e.Stick;
  item.Button = static_cast<std::uint8_t>(e.Button);
  return item;
}

InputEvent EventOf(const ReplayItem& item) {
  InputEvent e;
  e.Type = static_cast<EventType>(item.EventType);
  e.X = item.X;
  e.Y = item.Y;
  e.Key = item.Key;
  e.Alt = item.Flag;
  e.Text = item.Text;
  e.Stick = item.Stick;
  e.Button = static_cast<ControllerButton>(item.Button);
  return e;
}

ReplayItem Reading(ReplayItemKind kind, std::int64_t value) {
  ReplayItem item;
  item.Kind = kind;
  item.Value = value;
  return item;
}

// The recorder and the player both use this test to see that a game is over, so they end it at the
// same pass. The menu mode alone is not enough: the field must no longer be waiting to be cleared
// and the record dialog must be closed. Form2 has to exist by then.
bool BackOnMenu(const TMainForm& form) {
  return form.Game.GameMode == ModeMenu && !form.Game.ClearField && !form.Form2->Visible;
}

constexpr std::int32_t kRealDraw = -1;  // a RandomReal among the traced draws
// The longest the viewer waits for one step of the recorded clock (ReplayPlayer::Pace).
constexpr std::int64_t kLongestWaitMs = 1000;

}  // namespace

// Recording stores this value in checkpoints and playback compares it, so both must feed the same
// fields in the same order. Adding, dropping or reordering a field makes checkpoints of replays
// already on disk fail.
std::uint64_t StateHash(const TMainForm& form) {
  const GameState& s = form.Game;
  Fnv h;
  for (const std::int64_t v :
       {std::int64_t{s.GameMode}, std::int64_t{s.Score}, std::int64_t{s.Lives},
        std::int64_t{s.LevelNo}, std::int64_t{s.BricksCleared}, std::int64_t{s.LevelGoal},
        std::int64_t{s.BallCount}, std::int64_t{s.PaddleSize}, std::int64_t{s.BallKind},
        std::int64_t{s.BallX}, std::int64_t{s.BallY}, std::int64_t{s.BlastCount},
        std::int64_t{s.ClearField}, std::int64_t{s.LifeLost}, std::int64_t{s.FireBall},
        std::int64_t{s.ClearAllBricks}, std::int64_t{s.LaserArmed}, std::int64_t{s.ShotReady},
        std::int64_t{s.CheatUsed}})
    h.Int(v);
  h.Real(s.PaddleX);
  h.Real(s.PaddleY);
  h.Real(s.BallSpeed);
  for (int i = 0; i < kSparkCount; ++i) {
    h.Int(s.SparkX[i]);
    h.Int(s.SparkY[i]);
    h.Int(s.SparkAge[i]);
  }
  for (const std::int32_t score : s.RecordScores) h.Int(score);
  const TSpriteEngine& engine = form.DXSpriteEngine;
  // The count goes in ahead of the sprites, and they follow in the engine's own order, so two
  // engines with equal sprites in a different order hash differently.
  h.Int(engine.SpriteCount());
  for (std::int32_t i = 0; i < engine.SpriteCount(); ++i) {
    const TSprite& sprite = engine.SpriteAt(i);
    h.Real(sprite.X);
    h.Real(sprite.Y);
    h.Int(sprite.Width);
    h.Int(sprite.Height);
    h.Int(sprite.Z());
    h.Int(sprite.Deaded);
  }
  return h.Value();
}

// ---- the traced random generator ----

void TracedRandom::Seed(std::uint64_t seed) {
  inner_.Seed(seed);
  seed_ = seed;
  // The list holds just the draws since the last seeding. Seed and list together are enough to
  // bring another generator to the same point.
  draws_.clear();
}

std::int32_t TracedRandom::Random(std::int32_t n) {
  // Clamping also keeps a negative n apart from kRealDraw: Random(-1) stored as it is would be
  // played back as a RandomReal.
  draws_.push_back(n < 0 ? 0 : n);  // every n <= 0 draws alike
  return inner_.Random(n);
}

double TracedRandom::RandomReal() {
  draws_.push_back(kRealDraw);
  return inner_.RandomReal();
}

// ---- recording ----

class ReplayRecorder::Clock final : public tessaril::Clock {
 public:
  Clock(ReplayRecorder& r, tessaril::Clock& inner) : r_(r), inner_(inner) {}
  std::uint64_t Milliseconds() override {
    const std::uint64_t v = inner_.Milliseconds();
    // The game gets the very value that is stored, so the reading is taken once and passed on.
    // Nothing is stored between games.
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
    // An empty poll is stored as well. Playback needs it to know where the game's polling stopped,
    // and so which pass an event belongs to.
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
  void RunModal(TForm2& form) override {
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
    : clock_(std::make_unique<Clock>(*this, machine.clock)),
      events_(std::make_unique<Events>(*this, machine.events)),
      dialog_(std::make_unique<Dialog>(*this, machine.recordDialog)),
      random_(random),
      platform_{machine.display,       machine.audio, machine.music,
                machine.forceFeedback, *events_,      *clock_,
                machine.loadingWindow, *dialog_,      machine.messages},
      folder_(std::move(folder)),
      checkpointFrames_(checkpointFrames),
      maxBytes_(maxBytes) {}

// Defined here because the unique_ptr members need the complete wrapper classes to destroy them,
// and those are defined in this file.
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

void ReplayRecorder::GameStarting(TMainForm& form, bool byClick) {
  if (recording_) Finish(form);
  replay_ = formats::Replay{};
  replay_.FirstLevel = form.FirstLevelFile().generic_string();
  replay_.StartedByClick = byClick;
  replay_.RandomSeed = random_.LastSeed();
  replay_.RandomCalls = random_.Draws();
  replay_.PaddleX = form.Game.PaddleX;
  if (form.Controller.Placed()) replay_.ControllerX = form.Controller.X();
  replay_.DebugOverlay = form.Game.DebugOverlay;
  replay_.PauseOnFocusLoss = form.Settings.PauseOnFocusLoss;
  replay_.RecordsAtStart = form.RecordsBytes();
  records_ = replay_.RecordsAtStart;
  // A key or stick held through the start goes on pushing in the game: it is held first.
  for (const InputEvent& push : form.Controller.Pushes()) replay_.Items.push_back(EventItem(push));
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
    // Counted before the frame runs, so the first frame is number 1 and AfterFrame sees the number
    // of the frame just done.
    ++frames_;
    Add(Reading(ReplayItemKind::Frame, lag));
  }
  return lag;
}

void ReplayRecorder::AfterFrame(TMainForm& form) {
  if (!recording_) return;
  // Negative scores are passed over, so score_ keeps the last real one. The player follows the
  // same rule, which makes the two final scores comparable.
  if (form.Game.Score >= 0) score_ = form.Game.Score;
  // With checkpointFrames_ at 100, checkpoints follow frames 100, 200 and so on. The value must
  // not be 0, as it is the divisor.
  if (frames_ % checkpointFrames_ == 0) {
    ReplayItem item = Reading(ReplayItemKind::Checkpoint, frames_);
    item.Hash = StateHash(form);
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

void ReplayRecorder::EndOfPass(TMainForm& form) {
  if (recording_ && BackOnMenu(form)) Finish(form);
}

// A game the player leaves by closing the window is kept as far as it went.
void ReplayRecorder::RunEnded(TMainForm& form) {
  if (recording_) Finish(form);
}

void ReplayRecorder::Finish(TMainForm& form) {
  recording_ = false;
  replay_.FinalScore = score_;
  replay_.FinalLives = form.Game.Lives;
  replay_.FinalLevel = form.Game.LevelNo;
  replay_.Frames = frames_;
  // As this game last read them: another game may have written since.
  replay_.RecordsAtEnd = records_;
  last_ = std::move(replay_);
  replay_ = formats::Replay{};
  Keep(form.RecordsFile(), formats::WriteReplay(*last_));
}

// The record entry is done and kept whatever happens here: a replay that cannot be written
// costs the replay only, and is said once.
// The records below the new one moved down with their replays when it was entered; its own
// replay now goes beside it, wherever other games have moved it since.
void ReplayRecorder::Keep(const fs::path& records, const std::string& bytes) {
  try {
    std::error_code ec;
    fs::create_directories(folder_ / "replays", ec);
    // Written as files of the player's folder: a link in their place is replaced, never
    // followed out of it.
    formats::WriteFileAtomically(LastReplayFile(folder_), bytes, formats::Links::Replace);
    if (place_ >= 0) formats::KeepRecordReplay(records, *last_, bytes);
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

// ---- playback ----

class ReplayPlayer::Clock final : public tessaril::Clock {
 public:
  explicit Clock(ReplayPlayer& p) : p_(p) {}
  std::uint64_t Milliseconds() override {
    // Until Begin the game may already read the clock; it gets 0 and no item is used up.
    if (!p_.started_) return 0;
    if (const ReplayItem* item = p_.Take(ReplayItemKind::Milliseconds, "the clock")) {
      p_.lastMs_ = item->Value;
      // The wait happens inside the clock reading: the game is held here until the viewer's time
      // has caught up, and so runs at the recorded pace without knowing of it.
      p_.Pace(item->Value);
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
    p_.ViewerInput();
    if (p_.error_.empty() && p_.NextIs(ReplayItemKind::Event)) {
      event = EventOf(*p_.next_);
      ++p_.next_;
      return true;
    }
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
  void RunModal(TForm2& form) override {
    const ReplayItem* item = p_.Take(ReplayItemKind::Dialog, "the record dialog");
    if (item == nullptr) return;
    // No dialog is shown. The name is set after the activation, so it is the recorded text that
    // stands in Edit1 when Button1Click confirms the entry.
    form.FormActivate();
    form.Edit1 = item->Text;
    form.Edit1Selected = false;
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
    formats::RecordEntry entry =
        formats::EnterRecordInto(seen ? seen(bytes_) : bytes_, name, score);
    if (entry.Place >= 0) bytes_ = entry.Bytes;
    return entry;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

ReplayPlayer::ReplayPlayer(formats::Replay replay, tessaril::Platform& machine, bool paced)
    : replay_(std::move(replay)),
      machine_(machine),
      paced_(paced),
      clock_(std::make_unique<Clock>(*this)),
      events_(std::make_unique<Events>(*this)),
      dialog_(std::make_unique<Dialog>(*this)),
      records_(std::make_unique<KeptRecords>(replay_.RecordsAtStart)),
      platform_{machine.display,       machine.audio, machine.music,
                machine.forceFeedback, *events_,      *clock_,
                machine.loadingWindow, *dialog_,      machine.messages},
      next_(replay_.Items.begin()) {}

ReplayPlayer::~ReplayPlayer() {
  if (paced_) machine_.display.SetFrameDropping(false);
}

RecordsStore& ReplayPlayer::Records() { return *records_; }

void ReplayPlayer::Begin(TMainForm& form) {
  form_ = &form;
  form.UseMaths(replay_.Version < formats::kPortableMathsReplayVersion ? RecordedMaths()
                                                                       : PortableMaths());
  form.UseKeyboardPaddle(replay_.Version >= formats::kKeyboardPaddleReplayVersion);
  recordsRead_ = replay_.RecordsAtStart;
  if (!replay_.FirstLevel.empty()) form.SetFirstLevelFile(replay_.FirstLevel);
  random_.Seed(replay_.RandomSeed);
  for (const std::int32_t n : replay_.RandomCalls) {
    if (n == kRealDraw) {
      random_.RandomReal();
    } else {
      random_.Random(n);
    }
  }
  form.Game.PaddleX = replay_.PaddleX;
  if (replay_.ControllerX) form.Controller.Place(*replay_.ControllerX);
  form.Game.DebugOverlay = replay_.DebugOverlay;
  form.Settings.PauseOnFocusLoss = replay_.PauseOnFocusLoss;
  started_ = true;
  // The recorded time sets the pace, not the display: the frames it has no time for (the game
  // recorded at more frames a second than it shows, or played faster) are not shown.
  if (paced_) machine_.display.SetFrameDropping(true);
  lastReal_ = machine_.clock.Milliseconds();
  if (replay_.Items.empty()) return Diverge("the replay holds no game");
  if (!replay_.StartedByClick) form.StartFirstLevel();
}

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

void ReplayPlayer::Diverge(const std::string& why) {
  // The first reason is kept, since later differences tend to follow from it.
  if (!error_.empty()) return;
  error_ = "replay diverges at frame " + std::to_string(frames_) + ": " + why;
  if (form_) form_->Close();
}

formats::LevelReadResult ReplayPlayer::ReadLevel(const fs::path& name, const fs::path&) {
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
  if (replay_.Version < formats::kRecordsReadReplayVersion || !started_ || complete_) return bytes;
  const ReplayItem* item = Take(ReplayItemKind::Records, "the records file");
  if (item == nullptr) return bytes;
  recordsRead_ = item->Text;
  return item->Text;
}

std::int32_t ReplayPlayer::FrameLag(std::int32_t lag) {
  ++frames_;
  // The reader has refused any lag no game takes.
  const ReplayItem* item = Take(ReplayItemKind::Frame, "a frame");
  // The recorded lag replaces the measured one, because the movement in the frame depends on it.
  // The measured one serves only after a divergence, while the form is closing.
  return item ? static_cast<std::int32_t>(item->Value) : lag;
}

void ReplayPlayer::AfterFrame(TMainForm& form) {
  if (form.Game.Score >= 0) score_ = form.Game.Score;
  if (!error_.empty() || !NextIs(ReplayItemKind::Checkpoint)) return;
  const ReplayItem& item = *Take(ReplayItemKind::Checkpoint, "a checkpoint");
  if (item.Value != frames_) {
    Diverge("the replay has the checkpoint of frame " + std::to_string(item.Value));
  } else if (item.Hash != StateHash(form)) {
    Diverge("the game state differs");
  }
}

void ReplayPlayer::EndOfPass(TMainForm& form) {
  if (!error_.empty() || complete_) return;
  if (!AtEnd() && !BackOnMenu(form)) return;
  if (!AtEnd()) return Diverge("the game ended before the replay did");
  // Version 1 kept the records file as it was at the end; from version 2, as the game last read
  // them.
  const std::string& records =
      replay_.Version < formats::kRecordsReadReplayVersion ? records_->Bytes() : recordsRead_;
  const auto differs = [&](const char* what, std::int64_t played, std::int64_t recorded) {
    Diverge(std::string("it ended with ") + what + " " + std::to_string(played) + ", recorded " +
            std::to_string(recorded));
  };
  if (frames_ != replay_.Frames) {
    differs("frames", frames_, replay_.Frames);
  } else if (score_ != replay_.FinalScore) {
    differs("score", score_, replay_.FinalScore);
  } else if (form.Game.Lives != replay_.FinalLives) {
    differs("lives", form.Game.Lives, replay_.FinalLives);
  } else if (form.Game.LevelNo != replay_.FinalLevel) {
    differs("level", form.Game.LevelNo, replay_.FinalLevel);
  } else if (records != replay_.RecordsAtEnd) {
    Diverge("it ended with other records than were recorded");
  }
  complete_ = error_.empty();
  form.Close();
}

// The viewer's keys: p pauses the playback, the right arrow held plays four times as fast,
// Esc or closing the window leaves. Nothing else of theirs reaches the game.
void ReplayPlayer::ViewerInput() {
  if (!paced_) return;
  InputEvent e;
  while (machine_.events.PollEvent(e)) {
    if (e.Type == EventType::Quit || (e.Type == EventType::KeyDown && e.Key == kKeyEscape)) {
      if (form_) form_->Close();
    } else if (e.Type == EventType::TextInput && e.Text == "p") {
      viewerPaused_ = !viewerPaused_;
    } else if (e.Type == EventType::KeyDown && (e.Key == kKeyRight || e.Key == kKeyRightReleased)) {
      fast_ = e.Key == kKeyRight;
    }
  }
}

// Waits on the machine's clock until the viewer's time reaches the recorded one. A step of the
// recorded clock counts for at most kLongestWaitMs: a stall in the recording (a record dialog
// waiting for its name, a machine asleep) is not sat through again, and no reading keeps the
// viewer waiting for longer.
void ReplayPlayer::Pace(std::int64_t recordedMs) {
  if (!paced_) return;
  if (lastPacedMs_) {
    // Any two readings: the step wraps rather than overflows.
    const auto step = static_cast<std::int64_t>(static_cast<std::uint64_t>(recordedMs) -
                                                static_cast<std::uint64_t>(*lastPacedMs_));
    targetMs_ += static_cast<double>(std::clamp<std::int64_t>(step, 0, kLongestWaitMs));
  }
  lastPacedMs_ = recordedMs;
  for (;;) {
    ViewerInput();
    if (form_ && form_->Closed()) return;
    const std::uint64_t now = machine_.clock.Milliseconds();
    const double speed = fast_ ? 4.0 : 1.0;
    if (!viewerPaused_) viewerMs_ += static_cast<double>(now - lastReal_) * speed;
    lastReal_ = now;
    if (viewerMs_ >= targetMs_ && !viewerPaused_) return;
    if (viewerPaused_) machine_.display.PresentStill(true);
    // A viewer far behind (after a pause) does not race to catch up.
    if (!viewerPaused_ && targetMs_ - viewerMs_ > 1000.0) viewerMs_ = targetMs_ - 1000.0;
    machine_.clock.Sleep(viewerPaused_ ? 20 : 1);
  }
}

}  // namespace tessaril
