#pragma once
// TGame: the game itself. It owns the state record, the picture and sound lists, the sprite
// engine, the timers and the random generator; it is the world the actors see and the record
// entry's host, and it holds the rules' procedures (serve, load level, new game, loading, the
// records, the frame's own step, what a click or a typed command does). Only it and the actors
// (through World) write the state; the frame drawer only reads it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/Folders.h"
#include "game/actors/GameState.h"
#include "game/actors/World.h"
#include "game/assets/Assets.h"
#include "game/assets/RecordEntry.h"
#include "game/engine/ImageList.h"
#include "game/engine/Random.h"
#include "game/engine/Sprite.h"
#include "game/machine/Platform.h"
#include "game/shell/Controller.h"
#include "game/shell/Notice.h"
#include "game/shell/PlayerOptions.h"
#include "game/shell/ReplayHooks.h"
#include "game/shell/Timers.h"

namespace tessaril {

class TForm1;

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

class TGame final : public World, public RecordEntryHost {
 public:
  // The game reads its pictures from the data folder, and its levels, records and music from the
  // player's folder first, then from the data folder; it writes into the player's folder alone.
  TGame(Platform& platform, RandomGenerator& random, formats::Folders folders);
  ~TGame() override;
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;

  // ---- start-up, timers and music ----
  void FormCreate();
  // Activation: the frame timer runs, the records are read, the assets loaded once.
  void FormActivate();
  void DXDrawInitialize();
  void DXDrawFinalize();
  // The frame timer's tick now: the frame's lag.
  std::int32_t TickFrameTimer();
  void Timer2Timer();
  void Timer3Timer();
  void mNotify();
  void PlayMusic() override;
  void StopMusic();
  // The display is up: the window is the 800 x 600 playfield from now on.
  void DisplayUp();

  // ---- the game's procedures ----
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
  // A new game on level 1, its ball served and its intro waiting for the click, as the secret
  // level starts.
  void StartFirstLevel();
  // The click on the menu that is about to start a game: the table as it is now, which the game
  // starts from and a replay with it.
  void ClickStartsGame();

  // ---- what the player's commands do ----
  // The mouse button (or what clicks as it does): launches, starts a game, fires the laser.
  void DXDrawMouseDown();
  // The pointer at x (0 .. 800) puts the paddle at the matching place.
  void DXDrawMouseMove(int x);
  // A typed command character: the cheats, the debug overlay, the secret level, the pause.
  void FormKeyPress(char c);
  // Esc in a game: the next frame's clearing pass lets the ball end it, record entry included.
  void LeaveGame();
  // The frame timer stops and starts; the music follows it.
  void TogglePause();

  // ---- one frame ----
  // What the frame changes before it is drawn: the score's caption, the sprites' moves and the
  // sparks' ageing. False when the display cannot draw: then nothing else of the frame happens.
  bool BeginFrame(std::int32_t lagCount);
  // What it changes once drawn: spent sparks freed, the menu's tick, the notice's time, the
  // bricks a cheat clears.
  void EndFrame(std::int32_t lagCount);

  // ---- the world the actors see ----
  GameState& State() override { return state_; }
  const GameState& State() const { return state_; }
  const PictureItem& Picture(std::string_view name) override { return imageList_.Find(name); }
  void PlaySound(std::string_view name) override;
  void StartEffect(std::string_view name) override;
  void Randomize() override;
  std::int32_t Random(std::int32_t n) override { return random_.Random(n); }
  double RandomReal() override { return random_.RandomReal(); }
  const RulesMaths& Maths() const override { return *maths_; }
  // Main window size W x H in pixels: the design size 778 x 585 until the display is up, then
  // the 800 x 600 playfield.
  std::int32_t Width() const override { return width_; }
  std::int32_t Height() const override { return height_; }
  TSpriteEngine& Sprites() override { return sprites_; }
  const TSpriteEngine& Sprites() const { return sprites_; }
  // Disable and enable Timer2: its full 5000 ms interval starts anew.
  void RestartTimer2() override;

  // ---- what the record entry needs ----
  std::string ScoreCaption() const override { return label1Caption_; }
  // For tests of the dialog alone: the caption as a frame or the record entry leaves it.
  void SetScoreCaptionForTests(std::string caption) { label1Caption_ = std::move(caption); }
  formats::RecordEntry EnterRecord(const std::string& name, std::int32_t score) override;
  void ShowError(std::string_view text) override;

  // ---- how this game plays ----
  // The game plays with these maths from now on (a replay, with those it was made with).
  void UseMaths(const RulesMaths& maths);
  // Whether the arrows steer and the space bar clicks: always in a live game; a replay made
  // before they did holds arrow presses that did nothing, and plays without.
  void UseKeyboardPaddle(bool on) { keyboardPaddle_ = on; }
  bool KeyboardPaddle() const { return keyboardPaddle_; }
  // The demo plays (or no longer does): the games it starts are its own.
  void SetDemoPlaying(bool playing) { demoPlaying_ = playing; }
  bool DemoPlaying() const { return demoPlaying_; }
  // New games start on this level file instead of "levels/lev1.lev" (a relative path is looked
  // up as the game's own levels are).
  void SetFirstLevelFile(std::filesystem::path file) { firstLevel_ = std::move(file); }
  const std::filesystem::path& FirstLevelFile() const { return firstLevel_; }
  // A game on a level of the designer's own (--level): it never enters the records table.
  bool TestPlay() const { return !firstLevel_.empty(); }
  // Every game from the menu is shown to this recorder, or the game comes from this player.
  void UseReplay(ReplayHooks* replay, ReplayedGame* replayed) {
    replay_ = replay;
    replayed_ = replayed;
  }
  // The records are read from and written to this file instead of rec.zlv in the player's
  // folder, or kept in this store (a replay's played game keeps its own).
  void SetRecordsFile(std::filesystem::path file) { recordsFile_ = std::move(file); }
  void UseRecords(RecordsStore* records) { records_ = records; }
  // The records file, unless the records are kept in a store (UseRecords).
  std::filesystem::path RecordsFile() const {
    return recordsFile_.empty() ? folders_.Own("rec.zlv") : recordsFile_;
  }
  // The records file's bytes as last read into RecordNames / RecordScores.
  const std::string& RecordsBytes() const { return recordsBytes_; }
  const formats::Folders& Folders() const { return folders_; }
  // The game as it stands before a click starts one, and set so again by a replay.
  GameStart StartPoint() const;
  void SetStart(const GameStart& start, bool withMenuTick);

  // ---- what the other rooms read ----
  const TDXImageList& ImageList() const { return imageList_; }
  const TDXImageList& FontList1() const { return fontList1_; }
  const TDXImageList& Menulist() const { return menulist_; }
  const FrameTimer& DXTimer() const { return dxTimer_; }
  IntervalTimer& Timer2() { return timer2_; }
  const IntervalTimer& Timer2() const { return timer2_; }
  bool Panel1Visible() const { return panel1Visible_; }  // the pause panel
  bool MusicOpen() const { return musicOpen_; }          // a track was found and opened
  // For tests: a game as if a track had been opened, on a machine without music.
  void SetMusicOpenForTests(bool open) { musicOpen_ = open; }
  // The record dialog, and whether it is asking for a name now.
  TForm2& Form2() { return *form2_; }
  bool RecordDialogOpen() const;
  // The pointer the stick, the d-pad and the arrows push.
  ControllerSteering& Controller() { return controller_; }
  const ControllerSteering& Controller() const { return controller_; }
  // The player's own options. Music and Effects gate the game's sounds on top of its rules;
  // MusicOn still says whether the rules have the music playing.
  PlayerOptions& Options() { return options_; }
  const PlayerOptions& Options() const { return options_; }
  // The short notice at the top of the playfield ("МУЗЫКА: ВКЛ").
  Notice& Notices() { return notice_; }
  const Notice& Notices() const { return notice_; }
  // Back on the menu, the game over and no name being asked for.
  bool BackOnMenu() const;

 private:
  PictureLists Lists() { return {imageList_, fontList1_, menulist_}; }
  void CreateDesignItems();  // the named items of the three lists, and the stored pictures
  void adoptShippedRecords();
  // The records' bytes as they are now, from the store or the file (empty if it cannot be read).
  std::string readRecords();
  // The records' bytes read: a replay sees them, and gives those to go by.
  std::string recordsSeen(std::string bytes);
  void applyCheat(char c);
  void startSecretLevel();
  void moveSprites(std::int32_t lagCount);
  void clearAllBricks();

  // The loading step, in its order.
  void showLoadingWindow();
  void resetForLoading();
  void loadPictures(PicturePrefetch& prefetch);
  void enterMenu();
  void openMusic();
  void finishLoading();

  Platform& platform_;
  RandomGenerator& random_;
  formats::Folders folders_;
  GameState state_;
  TDXImageList imageList_;  // playfield pictures
  TDXImageList fontList1_;  // score digits
  TDXImageList menulist_;   // menu screen
  TDXWaveList waves_;
  TSpriteEngine sprites_;
  FrameTimer dxTimer_;
  IntervalTimer timer2_{5000, false};
  IntervalTimer timer3_{1, true};
  ControllerSteering controller_;
  PlayerOptions options_;
  Notice notice_;
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  std::string label1Caption_ = "0";  // the score text the record dialog reads
  bool panel1Visible_ = false;
  bool musicOpen_ = false;

  const RulesMaths* maths_ = &PortableMaths();
  bool keyboardPaddle_ = true;
  bool demoPlaying_ = false;
  // The game in progress was started by the demo; it stays the demo's when the player takes
  // over, and only the next game from the menu is the player's own.
  bool demoGame_ = false;
  std::filesystem::path firstLevel_;
  std::filesystem::path recordsFile_;
  RecordsStore* records_ = nullptr;
  std::string recordsBytes_;
  ReplayHooks* replay_ = nullptr;
  ReplayedGame* replayed_ = nullptr;                 // what the replay sees of this game
  std::set<std::filesystem::path> levelFaultsSaid_;  // level files named on stderr this run
  std::int32_t width_ = 778;
  std::int32_t height_ = 585;
};

}  // namespace tessaril
