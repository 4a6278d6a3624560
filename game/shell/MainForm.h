#pragma once
// TMainForm: the game's main form. It owns the game state, the picture and sound lists, the
// sprite engine and the timers, and keeps the game's handler and procedure names as short entry
// points into the code that owns each job: game/levels (new game, load level, serve),
// game/assets (pictures, music, records) and the shell's own files (start-up and timers in
// MainForm.cpp, the loading step in Loading.cpp, the frame in FrameLoop.cpp, the player's
// commands in Commands.cpp). It is the world the actors see.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "formats/Folders.h"
#include "formats/PlayerSettings.h"
#include "game/actors/GameState.h"
#include "game/actors/World.h"
#include "game/assets/Assets.h"
#include "game/assets/RecordEntry.h"
#include "game/engine/ImageList.h"
#include "game/engine/Platform.h"
#include "game/engine/Random.h"
#include "game/engine/Sprite.h"
#include "game/shell/Controller.h"
#include "game/shell/TextCanvas.h"
#include "game/shell/Timers.h"

namespace tessaril {

class TForm1;
class DemoPlayer;
class ReplayHooks;

// Raised by a lookup of a sound name that the wave list lacks: "Wave '<name>' not found".
class WaveNotFound : public std::runtime_error {
 public:
  explicit WaveNotFound(std::string_view name);
};

// Raised by a request for a force-feedback effect other than "eff1": "Effect '<name>' not found".
class EffectNotFound : public std::runtime_error {
 public:
  explicit EffectNotFound(std::string_view name);
};

class TDXWaveList {
 public:
  void Add(Wave wave);
  // Letter case ignored; throws WaveNotFound.
  const Wave& Find(std::string_view name) const;

 private:
  std::unordered_map<std::string, Wave> byLowerName_;
};

class TMainForm final : public World, public RecordEntryHost {
 public:
  // The game reads its pictures from the data folder, and its levels, records and music from the
  // player's folder first, then from the data folder; it writes into the player's folder alone.
  TMainForm(Platform& platform, RandomGenerator& random, formats::Folders folders);
  // One folder for both, as a test's game folder.
  TMainForm(Platform& platform, RandomGenerator& random, const std::filesystem::path& folder)
      : TMainForm(platform, random, formats::OneFolder(folder)) {}
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // ---- start-up, display, timers and music (shell) ----
  void FormCreate();
  void FormActivate();
  void DXTimerActivate();
  void DXDrawInitialize();
  void DXDrawFinalize();
  void Timer2Timer();
  void Timer3Timer();
  void mNotify();
  // Alt+Enter: finalise, flip full screen / window, initialise again.
  void SwitchDisplay();
  // Shows the window for the first time: activation (records, assets once), then the display.
  void Start();
  // One pass of the main loop: events, due timers, one frame while the frame timer runs.
  void RunOnePass();
  // Passes until Close; returns the process exit code.
  int Run();
  void Close() { closed_ = true; }
  bool Closed() const { return closed_; }
  void DispatchEvent(const InputEvent& event);

  // ---- the player's options (shell) ----
  // The options read at start. Their levels go to the mixer at once; every change the player
  // makes in the game (M, S, Alt+Enter) is kept in the store as it is made, and what could not
  // be kept then is tried again at the end of Run. Without these the game plays with the
  // defaults and keeps nothing.
  void UsePlayerSettings(const formats::PlayerSettings& settings, SettingsStore* store,
                         SoundLevels* levels);
  // The main window lost the focus: a game in play pauses, when the player wants it to.
  void FormDeactivate();
  // The short notice at the top of the playfield ("МУЗЫКА: ВКЛ"), empty when none shows.
  const std::string& Notice() const { return notice_; }

  // The demo: a new game at once, the paddle played by DemoPlayer until the player presses a
  // key or a button; mouse movement is ignored meanwhile.
  void StartDemo(std::uint64_t seed);
  bool DemoRunning() const { return demo_ != nullptr; }
  // New games start on this level file instead of "levels/lev1.lev" (a relative path is looked
  // up as the game's own levels are).
  void SetFirstLevelFile(std::filesystem::path file) { firstLevel_ = std::move(file); }
  // Every game from the menu is shown to this recorder, or the game comes from this player.
  void UseReplay(ReplayHooks* replay) { replay_ = replay; }
  // The records are read from and written to this file instead of rec.zlv in the player's
  // folder, or kept in this store (a replay's played game keeps its own).
  void SetRecordsFile(std::filesystem::path file) { recordsFile_ = std::move(file); }
  void UseRecords(RecordsStore* records) { records_ = records; }
  // A new game on level 1, its ball served and its intro waiting for the click, as the secret
  // level starts.
  void StartFirstLevel();

  // ---- frame loop (shell) ----
  void DXTimerTimer(std::int32_t lagCount);

  // ---- player commands (shell) ----
  // Also the keyboard's paddle: the arrows going down and up steer, the space bar clicks.
  void FormKeyDown(int key, bool alt);
  void FormKeyPress(std::string_view character);
  void DXDrawMouseMove(int x);
  void DXDrawMouseDown();

  // ---- the game controller (shell) ----
  // A controller event: South clicks, Start pauses, Back leaves; the stick and d-pad steer.
  void ControllerInput(const InputEvent& event);
  // Moves the paddle by what the stick and d-pad push over elapsedMs (the frame's time).
  void SteerWithController(std::int32_t elapsedMs);

  // ---- game procedures ----
  void Button1Click() override;  // serve
  void Button2Click() override;  // load level LevelNo
  void Button3Click();           // new game
  void Button4Click();           // load assets, with the loading window
  // Reads the records file into RecordNames / RecordScores; a replay sees what was read.
  void Button6Click();
  // The game-over record entry: Label1 := Score, frame timer off, music saved and stopped,
  // TForm2 shown modally. Never for a game the demo started, taken over or not, nor for a test
  // play.
  void ShowRecordEntry() override;

  // ---- the world the actors see ----
  GameState& State() override { return Game; }
  const GameState& State() const { return Game; }
  const PictureItem& Picture(std::string_view name) override { return ImageList.Find(name); }
  void PlaySound(std::string_view name) override;
  void StartEffect(std::string_view name) override;
  void Randomize() override;
  std::int32_t Random(std::int32_t n) override { return random_.Random(n); }
  double RandomReal() override { return random_.RandomReal(); }
  const RulesMaths& Maths() const override { return *maths_; }
  // The game plays with these maths from now on (a replay, with those it was made with).
  void UseMaths(const RulesMaths& maths) {
    maths_ = &maths;
    Controller.UseMaths(maths);
  }
  // Whether the arrows steer and the space bar clicks: always in a live game; a replay made
  // before they did holds arrow presses that did nothing, and plays without.
  void UseKeyboardPaddle(bool on) { keyboardPaddle_ = on; }
  // Main window size W x H in pixels: the design size 778 x 585 until the display is up, then
  // the 800 x 600 playfield.
  std::int32_t Width() const override { return width_; }
  std::int32_t Height() const override { return height_; }
  TSpriteEngine& Sprites() override { return DXSpriteEngine; }
  // Disable and enable Timer2: its full 5000 ms interval starts anew.
  void RestartTimer2() override;

  // ---- what the record entry needs ----
  std::string ScoreCaption() const override { return Label1Caption; }
  // The records file, unless the records are kept in a store (UseRecords).
  std::filesystem::path RecordsFile() const {
    return recordsFile_.empty() ? folders_.Own("rec.zlv") : recordsFile_;
  }
  formats::RecordEntry EnterRecord(const std::string& name, std::int32_t score) override;
  // The records file's bytes as last read into RecordNames / RecordScores.
  const std::string& RecordsBytes() const { return recordsBytes_; }
  // The level file that takes the first level's place (--level), empty for the menu's levels.
  const std::filesystem::path& FirstLevelFile() const { return firstLevel_; }
  // A game on a level of the designer's own (--level): it never enters the records table.
  bool TestPlay() const { return !firstLevel_.empty(); }
  void ShowError(std::string_view text) override;
  void PlayMusic() override;
  void StopMusic();

  const formats::Folders& Folders() const { return folders_; }

  GameState Game;
  TDXImageList ImageList;  // playfield pictures
  TDXImageList FontList1;  // score digits
  TDXImageList Menulist;   // menu screen
  TDXWaveList DXWaveList;
  TSpriteEngine DXSpriteEngine;
  FrameTimer DXTimer;
  IntervalTimer Timer2{5000, false};
  IntervalTimer Timer3{1, true};
  TextCanvas Canvas;
  ControllerSteering Controller;
  std::string Label1Caption = "0";  // the score text the record dialog reads
  bool Panel1Visible = false;       // the pause panel
  bool FullScreen = true;
  bool MusicOpen = false;  // a track was found and opened
  // The player's own options. Music and Effects gate the game's sounds on top of its rules;
  // Game.MusicOn still says whether the rules have the music playing.
  formats::PlayerSettings Settings;
  std::unique_ptr<TForm1> Form1;
  std::unique_ptr<TForm2> Form2;
  Platform& Platform_;

 private:
  PictureLists Lists() { return {ImageList, FontList1, Menulist}; }
  void CreateDesignItems();  // the named items of the three lists, and the stored pictures
  void adoptShippedRecords();
  // The records' bytes as they are now, from the store or the file (empty if it cannot be read).
  std::string readRecords();
  // The records' bytes read: a replay sees them, and gives those to go by.
  std::string recordsSeen(std::string bytes);

  // The loading step, in its order.
  void showLoadingWindow();
  void resetForLoading();
  void loadPictures(PicturePrefetch& prefetch);
  void enterMenu();
  void openMusic();
  void finishLoading();

  // The player's typed commands.
  bool steerWithKey(int key);
  bool isClick(const InputEvent& event) const;
  void applyCheat(char c);
  void startSecretLevel();
  void togglePause();
  void toggleMusic();
  void toggleEffects();
  void switchDisplayByPlayer();
  void applySoundLevels();
  void saveSettings();
  void showNotice(std::string text);
  void drawNotice(std::int32_t lagCount);

  // One frame, in its order.
  void moveSprites(std::int32_t lagCount);
  void drawSparks();
  void drawPictures();
  void drawTexts();
  void clearAllBricks();
  void DrawMenuTexts();
  std::string FitText(Display& display, const std::string& text, int width) const;
  void DrawDebugOverlay();
  void DrawScoreAndLives();
  void DrawMenuAnimations();

  void Report(const std::exception& e);
  void BringUpDisplay();

  std::unique_ptr<DemoPlayer> demo_;
  // The game in progress was started by the demo; it stays the demo's when the player takes
  // over, and only the next game from the menu is the player's own.
  bool demoGame_ = false;
  std::filesystem::path firstLevel_;
  std::filesystem::path recordsFile_;
  RecordsStore* records_ = nullptr;
  std::string recordsBytes_;
  // On the menu at the end of the last pass: coming back to it, the table is read again, as
  // another game or the settings tool may have changed it meanwhile.
  bool wasOnMenu_ = true;
  ReplayHooks* replay_ = nullptr;
  RandomGenerator& random_;
  const RulesMaths* maths_ = &PortableMaths();
  bool keyboardPaddle_ = true;
  formats::Folders folders_;
  std::set<std::string> reported_;
  std::set<std::filesystem::path> levelFaultsSaid_;  // level files named on stderr this run
  int exitCode_ = 0;
  std::int32_t width_ = 778;
  std::int32_t height_ = 585;
  bool closed_ = false;

  SettingsStore* settingsStore_ = nullptr;
  SoundLevels* soundLevels_ = nullptr;
  formats::PlayerSettings savedSettings_;  // as the store last kept them (or as read)
  bool saidCannotSave_ = false;
  std::string notice_;
  std::int32_t noticeLeftMs_ = 0;  // frame time the notice still shows for
};

}  // namespace tessaril
