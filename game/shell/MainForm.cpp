// TMainForm: construction, start-up, the display switch, timers, music, the game's procedures
// and the main loop.
#include "game/shell/MainForm.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <iostream>
#include <set>

#include "formats/AtomicFile.h"
#include "formats/Catalogue.h"
#include "game/assets/LoadingWindow.h"
#include "game/assets/StoredAssets.h"
#include "game/levels/Levels.h"
#include "game/shell/DemoPlayer.h"
#include "game/shell/ErrorText.h"
#include "game/shell/ReplayHooks.h"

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

TMainForm::TMainForm(tessaril::Platform& platform, RandomGenerator& random,
                     formats::Folders folders)
    : Form1(std::make_unique<TForm1>(platform.loadingWindow)),
      Form2(std::make_unique<TForm2>(*this)),
      Platform_(platform),
      random_(random),
      folders_(std::move(folders)) {
  CreateDesignItems();
}

TMainForm::~TMainForm() = default;  // here, where DemoPlayer is complete

// The items of the three lists exist from the start, with their transparency and key colours;
// the loading step only puts pictures into them. A few pictures and every sound are stored in
// the program itself.
void TMainForm::CreateDesignItems() {
  CreatePictureItems(Lists());
  for (const std::string_view name : catalogue::kStoredSounds) DXWaveList.Add(StoredWave(name));
}

// ---- start-up ----

void TMainForm::FormCreate() {
  // The window is parked off screen until the display takes it over.
  Game.AssetsLoaded = false;
}

void TMainForm::FormActivate() {
  DXTimer.SetEnabled(true, Platform_.clock.Milliseconds());
  adoptShippedRecords();
  Button6Click();
  if (!Game.AssetsLoaded) {
    Button4Click();
    Game.AssetsLoaded = true;
  }
}

void TMainForm::DXTimerActivate() { Platform_.display.SetCaption("Zelvorin 2: Tessaril v.2,1"); }

void TMainForm::DXDrawInitialize() { DXTimer.SetEnabled(true, Platform_.clock.Milliseconds()); }

void TMainForm::DXDrawFinalize() { DXTimer.SetEnabled(false, Platform_.clock.Milliseconds()); }

void TMainForm::Start() {
  FormCreate();
  try {
    FormActivate();
  } catch (const std::exception& e) {
    // The game cannot run on a partly filled catalogue: say why and end.
    Platform_.messages.ShowError("Tessaril", e.what());
    Close();
    exitCode_ = 1;
    return;
  }
  DXTimerActivate();
  width_ = 800;
  height_ = 600;
  BringUpDisplay();
}

void TMainForm::SwitchDisplay() {
  Platform_.display.FinalizeDisplay();
  DXDrawFinalize();
  FullScreen = !FullScreen;
  BringUpDisplay();
}

// Initialises the display in the wanted mode, or else in the other one. Without any display
// there is nothing to play on: say so rather than run invisibly.
void TMainForm::BringUpDisplay() {
  if (!Platform_.display.InitializeDisplay(FullScreen)) {
    FullScreen = !FullScreen;
    if (!Platform_.display.InitializeDisplay(FullScreen)) {
      Platform_.messages.ShowError("Tessaril", "Cannot set up the 800 x 600 display");
      Close();
      exitCode_ = 1;
      return;
    }
  }
  Canvas.Reset();
  Platform_.display.HidePointer();
  DXDrawInitialize();
}

// A table of records shipped in the data folder is where the player's own starts: the records
// are read and written in the player's folder alone, so that the menu, the record entry and the
// replays all see one table. Without a player's folder to copy it to, the table starts empty.
void TMainForm::adoptShippedRecords() {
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

void TMainForm::Timer2Timer() {
  if (Game.GameMode == ModeHeld) Game.GameMode = ModeInPlay;
  if (Game.GameMode == ModeInPlay) Timer2.SetEnabled(false, Platform_.clock.Milliseconds());
}

void TMainForm::Timer3Timer() {
  if (DXTimer.Enabled()) {
    Panel1Visible = false;
  } else {
    Panel1Visible = true;
    Platform_.display.PresentStill(true);
  }
  Game.ShotReady = true;
}

void TMainForm::RestartTimer2() { Timer2.Restart(Platform_.clock.Milliseconds()); }

// ---- music ----

void TMainForm::mNotify() {
  if (Game.MusicOn) PlayMusic();
}

// The player is only addressed while a track is open, and the music plays only while the
// player has it on.
void TMainForm::PlayMusic() {
  if (MusicOpen && Settings.Music) Platform_.music.Play();
}

void TMainForm::StopMusic() {
  if (MusicOpen) Platform_.music.Stop();
}

// ---- the game's procedures ----

void TMainForm::Button1Click() { Serve(*this); }

void TMainForm::Button2Click() {
  const bool ownFirstLevel = Game.LevelNo == 1 && !firstLevel_.empty();
  const std::filesystem::path name = ownFirstLevel ? firstLevel_ : LevelFileOf(Game.LevelNo);
  // The player's level of that name replaces the shipped one.
  const std::filesystem::path file = folders_.Find(name);
  const std::optional<std::string> fault =
      LoadLevel(*this, replay_ ? replay_->ReadLevel(name, file) : formats::ReadLevelFile(file));
  // Skipped as the rules say, and named once a run for whoever made the file.
  if (fault && levelFaultsSaid_.insert(file).second) {
    std::cerr << "tessaril: " << TerminalErrorMessage(file.string() + ": " + *fault) << "\n";
  }
}

void TMainForm::Button3Click() {
  demoGame_ = DemoRunning();
  NewGame(*this);
}

void TMainForm::Button6Click() {
  std::string bytes = recordsSeen(readRecords());
  ShowRecords(Game, bytes);
  recordsBytes_ = std::move(bytes);
}

std::string TMainForm::readRecords() {
  if (records_ != nullptr) return records_->Read();
  std::string bytes;
  formats::ReadFileBounded(RecordsFile(), bytes);  // one that cannot be read is an empty table
  return bytes;
}

std::string TMainForm::recordsSeen(std::string bytes) {
  return replay_ ? replay_->RecordsRead(std::move(bytes)) : bytes;
}

formats::RecordEntry TMainForm::EnterRecord(const std::string& name, std::int32_t score) {
  const auto seen = [this](std::string bytes) { return recordsSeen(std::move(bytes)); };
  if (records_ != nullptr) return records_->Enter(name, score, seen);
  return formats::EnterRecord(RecordsFile(), name, score, seen);
}

void TMainForm::ShowRecordEntry() {
  // The demo is an attract mode: nobody is there to type a name, and its score is not the
  // player's, nor is that of a game the player took over from it part way. The table stays the
  // players' own, byte for byte. A designer trying a level is not playing for the table.
  if (demoGame_ || TestPlay()) return;
  Label1Caption = std::to_string(Game.Score);
  DXTimer.SetEnabled(false, Platform_.clock.Milliseconds());
  Game.MusicSaved = Game.MusicOn;
  Game.MusicOn = false;
  StopMusic();
  Form2->Visible = true;
  Form2->Confirmed = false;
  Form2->LastPlace = -1;
  // The dialog's window takes the keys, and the arrows' releases with them.
  Controller.ReleaseArrows();
  Platform_.recordDialog.RunModal(*Form2);
  if (replay_ && Form2->Confirmed && Form2->LastPlace >= 0) replay_->RecordPlaced(Form2->LastPlace);
  // A dialog closed without OK declines the entry once; the balls still in the engine must not
  // offer it again.
  if (!Form2->Confirmed) Form2->Decline();
  Form2->Visible = false;
  // The main form becomes active again: the frame timer runs and the new table is read.
  FormActivate();
}

// ---- services ----

void TMainForm::ShowError(std::string_view text) { Platform_.messages.ShowError("Tessaril", text); }

void TMainForm::PlaySound(std::string_view name) {
  const Wave& wave = DXWaveList.Find(name);
  if (Settings.Effects) Platform_.audio.PlayWave(wave);
}

void TMainForm::StartEffect(std::string_view name) {
  if (Lower(name) != "eff1") throw EffectNotFound(name);
  if (Settings.Rumble) Platform_.forceFeedback.StartPulse();
}

// ---- the player's options ----

void TMainForm::UsePlayerSettings(const formats::PlayerSettings& settings, SettingsStore* store,
                                  SoundLevels* levels) {
  Settings = settings;
  savedSettings_ = settings;
  settingsStore_ = store;
  soundLevels_ = levels;
  applySoundLevels();
}

void TMainForm::applySoundLevels() {
  if (soundLevels_ == nullptr) return;
  soundLevels_->SetMusicLevel(Settings.MusicVolume, Settings.Music);
  soundLevels_->SetEffectsLevel(Settings.EffectsVolume, Settings.Effects);
}

// A store that cannot keep the settings costs nothing but their keeping: the game goes on with
// them in memory, and says so once, not at every change.
void TMainForm::saveSettings() {
  if (settingsStore_ == nullptr) return;
  const std::string error = settingsStore_->Save(Settings);
  if (error.empty()) {
    savedSettings_ = Settings;
  } else if (!saidCannotSave_) {
    saidCannotSave_ = true;
    std::cerr << "tessaril: " << error << "; the settings hold for this run only\n";
  }
}

// Like the p key, and only where the p key would pause: not on the menu, not twice, not while
// the record dialog asks for a name, and not in the demo, which nobody is playing.
// The arrows held go with the focus: their releases go to the window that has it.
void TMainForm::FormDeactivate() {
  Controller.ReleaseArrows();
  if (!Settings.PauseOnFocusLoss || demo_ || Form2->Visible) return;
  if (Game.GameMode == ModeMenu || !DXTimer.Enabled()) return;
  togglePause();
}

void TMainForm::Randomize() { random_.Seed(Platform_.clock.PerformanceCounter()); }

// ---- the main loop ----

void TMainForm::StartDemo(std::uint64_t seed) { demo_ = std::make_unique<DemoPlayer>(seed); }

// The mouse button, the controller's A, and the space bar where the keyboard's paddle plays
// (while no name is typed).
bool TMainForm::isClick(const InputEvent& event) const {
  return event.Type == EventType::MouseDown ||
         (event.Type == EventType::ControllerButtonDown &&
          event.Button == ControllerButton::South) ||
         (event.Type == EventType::KeyDown && event.Key == kKeySpace && keyboardPaddle_ &&
          !Form2->Visible);
}

void TMainForm::DispatchEvent(const InputEvent& event) {
  if (demo_) {
    // The demo plays until the player acts, and that act only takes the game over; the
    // player's hand on the mouse alone is not yet a decision to play, nor is a key let go.
    if (event.Type == EventType::MouseMove || event.Type == EventType::ControllerStick) return;
    const bool letGo = event.Type == EventType::KeyDown &&
                       (event.Key == kKeyLeftReleased || event.Key == kKeyRightReleased);
    if (event.Type == EventType::MouseDown || (event.Type == EventType::KeyDown && !letGo) ||
        event.Type == EventType::TextInput || event.Type == EventType::ControllerButtonDown) {
      demo_.reset();
      return;
    }
  }
  // A click on the menu starts a game: the recorder sees the game as it stands before it.
  // The table as it is now: the game starts from it, and its replay with it.
  if (isClick(event) && Game.GameMode == ModeMenu) {
    std::string bytes = readRecords();
    ShowRecords(Game, bytes);
    recordsBytes_ = std::move(bytes);
    if (replay_) replay_->GameStarting(*this, true);
  }
  switch (event.Type) {
    case EventType::MouseMove:
      Controller.Place(event.X);  // the controller carries on from where the mouse left it
      DXDrawMouseMove(event.X);
      break;
    case EventType::MouseDown:
      DXDrawMouseDown();
      break;
    case EventType::KeyDown:
      FormKeyDown(event.Key, event.Alt);
      break;
    case EventType::TextInput:
      FormKeyPress(event.Text);
      break;
    case EventType::MusicNotify:
      mNotify();
      break;
    case EventType::Activate:
      DXTimerActivate();
      break;
    case EventType::FocusLost:
      FormDeactivate();
      break;
    case EventType::Quit:
      Close();
      break;
    case EventType::ControllerStick:
    case EventType::ControllerButtonDown:
    case EventType::ControllerButtonUp:
    case EventType::ControllerGone:
      ControllerInput(event);
      break;
  }
}

// A failure of the platform (an unknown picture name, an unreadable file) ends the operation
// that failed and is reported in a message box; the same report is not repeated every frame.
void TMainForm::Report(const std::exception& e) {
  static constexpr std::size_t kMaxReports = 16;
  if (reported_.size() < kMaxReports && reported_.insert(e.what()).second)
    Platform_.messages.ShowError("Tessaril", e.what());
}

void TMainForm::RunOnePass() {
  const auto guarded = [this](auto&& step) {
    try {
      step();
    } catch (const std::exception& e) {
      Report(e);
    }
  };
  InputEvent event;
  while (!closed_ && Platform_.events.PollEvent(event)) guarded([&] { DispatchEvent(event); });
  if (closed_) return;
  if (Timer2.Due(Platform_.clock.Milliseconds())) guarded([&] { Timer2Timer(); });
  guarded([&] { Timer3Timer(); });
  if (DXTimer.Enabled()) {
    std::int32_t lag = DXTimer.Tick(Platform_.clock.Milliseconds());
    if (replay_) lag = replay_->FrameLag(lag);
    if (demo_) guarded([&] { demo_->Play(*this, lag); });
    guarded([&] { SteerWithController(lag); });
    guarded([&] { DXTimerTimer(lag); });
    if (replay_) replay_->AfterFrame(*this);
    // Nothing flips while the display cannot draw, so nothing paces the loop: rest a little.
    if (!Platform_.display.CanDraw()) Platform_.clock.Sleep(10);
  }
  if (replay_) replay_->EndOfPass(*this);
  const bool onMenu = Game.GameMode == ModeMenu && !Game.ClearField && !Form2->Visible;
  if (onMenu && !wasOnMenu_ && !closed_) guarded([&] { Button6Click(); });
  wasOnMenu_ = onMenu;
}

int TMainForm::Run() {
  while (!closed_) RunOnePass();
  if (replay_) replay_->RunEnded(*this);
  // A change that could not be kept when it was made is tried once more.
  if (Settings != savedSettings_) saveSettings();
  return exitCode_;
}

}  // namespace tessaril
