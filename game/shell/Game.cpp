// TGame: construction, activation, timers, music, the game's procedures, the records and the
// services the actors use.
#include "game/shell/Game.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <iostream>

#include "formats/AtomicFile.h"
#include "formats/Catalogue.h"
#include "game/actors/TMonoSprite.h"
#include "game/actors/TPulSprite.h"
#include "game/actors/TsharSprite.h"
#include "game/assets/LoadingWindow.h"
#include "game/assets/StoredAssets.h"
#include "game/levels/Levels.h"
#include "game/shell/Language.h"

namespace tessaril {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

WaveNotFound::WaveNotFound(std::string_view name)
    : std::runtime_error("Wave '" + std::string(name) + "' not found") {}

EffectNotFound::EffectNotFound(std::string_view name)
    : std::runtime_error("Effect '" + std::string(name) + "' not found") {}

void TDXWaveList::Add(Wave wave) {
  std::string key = Lower(wave.Name);
  byLowerName_.insert_or_assign(std::move(key), std::move(wave));
}

const Wave& TDXWaveList::Find(std::string_view name) const {
  const auto it = byLowerName_.find(Lower(name));
  if (it == byLowerName_.end()) throw WaveNotFound(name);
  return it->second;
}

TGame::TGame(tessaril::Platform& platform, RandomGenerator& random, formats::Folders folders)
    : platform_(platform),
      random_(random),
      folders_(std::move(folders)),
      form1_(std::make_unique<TForm1>(platform.loadingWindow)),
      form2_(std::make_unique<TForm2>(*this)) {
  CreateDesignItems();
}

TGame::~TGame() = default;

// The items of the three lists exist from the start, with their transparency and key colours;
// the loading step only puts pictures into them. A few pictures and every sound are stored in
// the program itself.
void TGame::CreateDesignItems() {
  CreatePictureItems(Lists());
  for (const std::string_view name : catalogue::kStoredSounds) waves_.Add(StoredWave(name));
}

// ---- start-up ----

void TGame::FormCreate() {
  // The window is parked off screen until the display takes it over.
  state_.AssetsLoaded = false;
}

void TGame::FormActivate() {
  dxTimer_.SetEnabled(true, platform_.clock.Milliseconds());
  adoptShippedRecords();
  Button6Click();
  if (!state_.AssetsLoaded) {
    Button4Click();
    state_.AssetsLoaded = true;
  }
}

void TGame::DXDrawInitialize() { dxTimer_.SetEnabled(true, platform_.clock.Milliseconds()); }

void TGame::DXDrawFinalize() { dxTimer_.SetEnabled(false, platform_.clock.Milliseconds()); }

std::int32_t TGame::TickFrameTimer() { return dxTimer_.Tick(platform_.clock.Milliseconds()); }

void TGame::DisplayUp() {
  width_ = 800;
  height_ = 600;
}

// A table of records shipped in the data folder is where the player's own starts: the records
// are read and written in the player's folder alone, so that the menu, the record entry and the
// replays all see one table. Without a player's folder to copy it to, the table starts empty.
void TGame::adoptShippedRecords() {
  if (!recordsFile_.empty() || records_ != nullptr) return;
  const std::filesystem::path own = folders_.Own("rec.zlv");
  const std::filesystem::path shipped = folders_.Shipped("rec.zlv");
  std::error_code error;
  if (own.empty() || own == shipped || std::filesystem::exists(own, error) ||
      !std::filesystem::is_regular_file(shipped, error))
    return;
  std::string bytes;
  if (!formats::ReadFileBounded(shipped, bytes)) return;
  try {
    formats::WriteFileAtomically(own, bytes);
  } catch (const formats::FileWriteError&) {
    // The entry of a record says why the table cannot be written, when it comes to that.
  }
}

// ---- timers ----

void TGame::Timer2Timer() {
  if (state_.GameMode == ModeHeld) state_.GameMode = ModeInPlay;
  if (state_.GameMode == ModeInPlay) timer2_.SetEnabled(false, platform_.clock.Milliseconds());
}

void TGame::Timer3Timer() {
  if (dxTimer_.Enabled()) {
    panel1Visible_ = false;
  } else {
    panel1Visible_ = true;
    platform_.display.PresentStill(true);
  }
  state_.ShotReady = true;
}

void TGame::RestartTimer2() { timer2_.Restart(platform_.clock.Milliseconds()); }

// ---- music ----

void TGame::mNotify() {
  if (state_.MusicOn) PlayMusic();
}

// The player is only addressed while a track is open, and the music plays only while the
// player has it on.
void TGame::PlayMusic() {
  if (musicOpen_ && options_.Settings().Music) platform_.music.Play();
}

void TGame::StopMusic() {
  if (musicOpen_) platform_.music.Stop();
}

// ---- the game's procedures ----

void TGame::Button1Click() { Serve(*this); }

void TGame::Button2Click() {
  const bool ownFirstLevel = state_.LevelNo == 1 && !firstLevel_.empty();
  const std::filesystem::path name = ownFirstLevel ? firstLevel_ : LevelFileOf(state_.LevelNo);
  // The player's level of that name replaces the shipped one.
  const std::filesystem::path file = folders_.Find(name);
  const std::optional<std::string> fault =
      LoadLevel(*this, replay_ ? replay_->ReadLevel(name, file) : formats::ReadLevelFile(file));
  // Skipped as the rules say, and named once a run for whoever made the file.
  if (fault && levelFaultsSaid_.insert(file).second) {
    std::cerr << "tessaril: " << TerminalErrorMessage(formats::PathText(file) + ": " + *fault)
              << "\n";
  }
}

void TGame::Button3Click() {
  demoGame_ = demoPlaying_;
  NewGame(*this);
}

void TGame::Button6Click() {
  std::string bytes = recordsSeen(readRecords());
  ShowRecords(state_, bytes);
  recordsBytes_ = std::move(bytes);
}

void TGame::ClickStartsGame() {
  std::string bytes = readRecords();
  ShowRecords(state_, bytes);
  recordsBytes_ = std::move(bytes);
  if (replay_) replay_->GameStarting(*replayed_, StartPoint(), true);
}

void TGame::StartFirstLevel() {
  if (replay_) replay_->GameStarting(*replayed_, StartPoint(), false);
  Button3Click();
  state_.CheatUsed = false;
  Button1Click();
  state_.GameMode = ModeIntro;
}

std::string TGame::readRecords() {
  if (records_ != nullptr) return records_->Read();
  std::string bytes;
  formats::ReadFileBounded(RecordsFile(), bytes);  // one that cannot be read is an empty table
  return bytes;
}

std::string TGame::recordsSeen(std::string bytes) {
  return replay_ ? replay_->RecordsRead(std::move(bytes)) : bytes;
}

formats::RecordEntry TGame::EnterRecord(const std::string& name, std::int32_t score) {
  const auto seen = [this](std::string bytes) { return recordsSeen(std::move(bytes)); };
  if (records_ != nullptr) return records_->Enter(name, score, seen);
  return formats::EnterRecord(RecordsFile(), name, score, seen);
}

void TGame::ShowRecordEntry() {
  // The demo is an attract mode: nobody is there to type a name, and its score is not the
  // player's, nor is that of a game the player took over from it part way. The table stays the
  // players' own, byte for byte. A designer trying a level is not playing for the table.
  if (demoGame_ || TestPlay()) return;
  label1Caption_ = std::to_string(state_.Score);
  dxTimer_.SetEnabled(false, platform_.clock.Milliseconds());
  state_.MusicSaved = state_.MusicOn;
  state_.MusicOn = false;
  StopMusic();
  form2_->Visible = true;
  form2_->Confirmed = false;
  form2_->LastPlace = -1;
  // The dialog's window takes the keys, and the arrows' releases with them.
  controller_.ReleaseArrows();
  platform_.recordDialog.RunModal(*form2_);
  if (replay_ && form2_->Confirmed && form2_->LastPlace >= 0)
    replay_->RecordPlaced(form2_->LastPlace);
  // A dialog closed without OK declines the entry once; the balls still in the engine must not
  // offer it again.
  if (!form2_->Confirmed) form2_->Decline();
  form2_->Visible = false;
  // The main form becomes active again: the frame timer runs and the new table is read.
  FormActivate();
}

bool TGame::RecordDialogOpen() const { return form2_->Visible; }

bool TGame::BackOnMenu() const {
  return state_.GameMode == ModeMenu && !state_.ClearField && !form2_->Visible;
}

// ---- what the player's commands do ----

void TGame::DXDrawMouseMove(int x) {
  const std::int32_t w = PaddlePicture().Width();
  // Integer arithmetic, truncating: mouse 0 .. 800 maps onto paddle 0 .. 800 - w; 64 bits, so
  // that no pointer overflows it.
  state_.PaddleX = static_cast<double>(std::int64_t{800 - w} * x / 800);
}

void TGame::DXDrawMouseDown() {
  GameState& s = state_;
  if (s.GameMode == ModeIntro) {
    Button1Click();
    RestartTimer2();
  }
  if (s.GameMode == ModeMenu) {
    Button3Click();
    s.CheatUsed = false;
    Button1Click();
    RestartTimer2();
  }
  s.GameMode = ModeInPlay;
  if (s.LaserArmed && s.ShotReady) {
    const PictureItem& bullet = imageList_.Find("b14");
    const std::int32_t w = PaddlePicture().Width();
    for (int i = 1; i <= 2; ++i) {
      auto& shot = SpawnSized<TPulSprite>(bullet);
      s.ShotReady = false;
      PlaySound("las");
      StartEffect("eff1");
      shot.X = i == 1 ? s.PaddleX - 10 : s.PaddleX + w - 5;
      shot.Y = s.PaddleY - 5;
      shot.Role = 3;
      shot.SetZ(2);
    }
  }
}

// Characters are case-sensitive and come from text input, so a key that types another
// character in another keyboard layout does not count.
void TGame::FormKeyPress(char c) {
  GameState& s = state_;
  if (c == '0') s.CheatUsed = true;
  if (c == '`' || c == '~') s.DebugOverlay = !s.DebugOverlay;
  if (s.CheatUsed) applyCheat(c);
  if (c == '-' || c == '_') startSecretLevel();
  if (c == 'p') TogglePause();
}

// The cheats, once "0" has been typed in this game.
void TGame::applyCheat(char c) {
  GameState& s = state_;
  if (c == '9') s.ClearAllBricks = true;
  if (c == '7') s.LaserArmed = true;
  if (c >= '1' && c <= '5') s.PaddleSize = c - '0';
  if (c == '6') s.Lives += 1;
  if (c == '8') s.FireBall = true;
  if (c == '=') CreateExtraBall(*this);
}

// The secret level keeps the score and lives of the moment. A game that has just ended leaves
// its lost life behind; it must not end the secret level in its first step, only the next
// lost ball may.
void TGame::startSecretLevel() {
  state_.LifeLost = false;
  state_.LevelNo = 100;
  Button2Click();
  Button1Click();
  state_.GameMode = ModeIntro;
}

void TGame::LeaveGame() {
  state_.Lives = 0;
  state_.LifeLost = true;
  state_.ClearField = true;
  state_.GameMode = ModeMenu;
}

void TGame::TogglePause() {
  GameState& s = state_;
  dxTimer_.SetEnabled(!dxTimer_.Enabled(), platform_.clock.Milliseconds());
  if (dxTimer_.Enabled()) {
    s.MusicOn = true;
    PlayMusic();
  } else {
    s.MusicSaved = s.MusicOn;
    s.MusicOn = false;
    StopMusic();
  }
}

// ---- one frame ----

bool TGame::BeginFrame(std::int32_t lagCount) {
  label1Caption_ = std::to_string(state_.Score);
  if (!platform_.display.CanDraw()) return false;
  // Input is polled by the platform between frames; the game reads no polled state.
  moveSprites(lagCount);
  // Sparks age by 5 each drawn frame, and are drawn at that age.
  for (std::int32_t& age : state_.SparkAge)
    if (age != 0) age += 5;
  return true;
}

void TGame::EndFrame(std::int32_t lagCount) {
  for (std::int32_t& age : state_.SparkAge)
    if (age >= 127) age = 0;
  // The menu's animations move on once drawn, and only on the menu.
  if (state_.GameMode == ModeMenu) {
    state_.MenuTick += 1;
    if (state_.MenuTick >= 1000000) state_.MenuTick = -1000000;
  }
  notice_.Shown(lagCount);
  if (state_.ClearAllBricks) clearAllBricks();
}

// The menu moves nothing, except once after a game ends: the clearing pass lets every ball and
// brick see the ended game and go. The game-over test must come after the move pass, so that a
// ball lost in this frame clears the field in this frame.
void TGame::moveSprites(std::int32_t lagCount) {
  if (state_.GameMode != ModeMenu) sprites_.MoveAll(lagCount);
  if (state_.GameMode == ModeMenu && state_.ClearField) {
    sprites_.MoveAll(lagCount);
    sprites_.SweepDead();
    state_.ClearField = false;
  }
  if (state_.GameMode != ModeMenu) sprites_.SweepDead();
}

// Counted once each, freed by the next frame's sweep. The flag stays set: bricks that arrive
// later in the serve go too.
void TGame::clearAllBricks() {
  ForEach<TMonoSprite>([this](TMonoSprite& brick) {
    brick.MarkDead();
    ++state_.BricksCleared;
  });
}

// ---- how this game plays, and how it started ----

void TGame::UseMaths(const RulesMaths& maths) {
  maths_ = &maths;
  controller_.UseMaths(maths);
}

GameStart TGame::StartPoint() const {
  GameStart start;
  start.PaddleX = state_.PaddleX;
  if (controller_.Placed()) start.ControllerX = controller_.X();
  start.DebugOverlay = state_.DebugOverlay;
  start.PauseOnFocusLoss = options_.Settings().PauseOnFocusLoss;
  start.MenuTick = state_.MenuTick;
  start.FirstLevel = firstLevel_.generic_string();
  start.RecordsAtStart = recordsBytes_;
  start.Pushes = controller_.Pushes();
  return start;
}

void TGame::SetStart(const GameStart& start, bool withMenuTick) {
  state_.PaddleX = start.PaddleX;
  if (start.ControllerX) controller_.Place(*start.ControllerX);
  state_.DebugOverlay = start.DebugOverlay;
  options_.Unkept().PauseOnFocusLoss = start.PauseOnFocusLoss;
  if (withMenuTick) state_.MenuTick = start.MenuTick;
}

// ---- services ----

void TGame::ShowError(std::string_view text) { platform_.messages.ShowError("Tessaril", text); }

void TGame::PlaySound(std::string_view name) {
  const Wave& wave = waves_.Find(name);
  if (options_.Settings().Effects) platform_.audio.PlayWave(wave);
}

void TGame::StartEffect(std::string_view name) {
  if (Lower(name) != "eff1") throw EffectNotFound(name);
  if (options_.Settings().Rumble) platform_.forceFeedback.StartPulse();
}

void TGame::Randomize() { random_.Seed(platform_.clock.PerformanceCounter()); }

}  // namespace tessaril
