#pragma once
// TMainForm: the game's main form. It owns the game state, the picture and sound lists, the
// sprite engine and the timers, and holds every handler and procedure of the game. Its member
// functions are defined where their subject lives: the shell (start-up, frame loop, timers,
// commands), game/levels (new game, load level, serve) and game/assets (loading, records).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/engine/ImageList.h"
#include "game/engine/Random.h"
#include "game/engine/Sprite.h"
#include "game/shell/GameState.h"
#include "game/shell/Platform.h"
#include "game/shell/TextCanvas.h"
#include "game/shell/Timers.h"

namespace tessaril {

class TMainForm;
class TForm1;
class TForm2;

// The sprite engine of the main form; sprites reach the form through it.
class TDXSpriteEngine : public TSpriteEngine {
 public:
  explicit TDXSpriteEngine(TMainForm& form) : Form(form) {}
  TMainForm& Form;
};

// The form of the sprite's engine (every sprite of the game lives in a TDXSpriteEngine).
TMainForm& FormOf(const TSprite& sprite);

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

class TMainForm {
 public:
  // workDir is the game's folder; every relative path of the game is resolved against it.
  TMainForm(Platform& platform, RandomGenerator& random,
            std::filesystem::path workDir = std::filesystem::current_path());
  ~TMainForm();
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

  // ---- frame loop (shell) ----
  void DXTimerTimer(std::int32_t lagCount);

  // ---- player commands (shell) ----
  void FormKeyDown(int key, bool alt);
  void FormKeyPress(std::string_view character);
  void DXDrawMouseMove(int x);
  void DXDrawMouseDown();

  // ---- game procedures (game/levels) ----
  void Button1Click();  // serve
  void Button2Click();  // load level LevelNo
  void Button3Click();  // new game

  // ---- assets and records (game/assets) ----
  void Button4Click();  // load assets, with the loading window
  void Button6Click();  // read the records file into RecordNames / RecordScores
  // The game-over record entry: Label1 := Score, frame timer off, music saved and stopped,
  // TForm2 shown modally.
  void ShowRecordEntry();

  // ---- services the actors use ----
  void PlaySound(std::string_view name);
  void StartEffect(std::string_view name);
  // Reseeds the random generator from the performance counter.
  void Randomize();
  std::int32_t Random(std::int32_t n) { return random_.Random(n); }
  double RandomReal() { return random_.RandomReal(); }
  // An extra ball at (BallX + 5, BallY + 5) with a random downward or sideways angle; BallCount+1.
  void CreateExtraBall();
  void PlayMusic();
  void StopMusic();
  // Disable and enable Timer2: its full 5000 ms interval starts anew.
  void RestartTimer2();
  // Main window size W x H in pixels: the design size 778 x 585 until the display is up, then
  // the 800 x 600 playfield.
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::filesystem::path PathOf(const std::filesystem::path& relative) const {
    return workDir_ / relative;
  }

  GameState State;
  TDXImageList ImageList;  // playfield pictures
  TDXImageList FontList1;  // score digits
  TDXImageList Menulist;   // menu screen
  TDXWaveList DXWaveList;
  TDXSpriteEngine DXSpriteEngine;
  FrameTimer DXTimer;
  IntervalTimer Timer2{5000, false};
  IntervalTimer Timer3{1, true};
  TextCanvas Canvas;
  std::string Label1Caption = "0";  // the score text the record dialog reads
  bool Panel1Visible = false;       // the pause panel
  bool FullScreen = true;
  bool MusicOpen = false;  // a track was found and opened
  std::unique_ptr<TForm1> Form1;
  std::unique_ptr<TForm2> Form2;
  Platform& Platform_;

 private:
  void CreateDesignItems();  // the named items of the three lists, and the stored pictures
  void DrawMenuTexts();
  void DrawDebugOverlay();
  void DrawScoreAndLives();
  void DrawMenuAnimations();

  void Report(const std::exception& e);
  void BringUpDisplay();

  RandomGenerator& random_;
  std::filesystem::path workDir_;
  std::set<std::string> reported_;
  int exitCode_ = 0;
  std::int32_t width_ = 778;
  std::int32_t height_ = 585;
  bool closed_ = false;
};

}  // namespace tessaril
