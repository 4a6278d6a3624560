#pragma once
// The main loop: one pass is one step its host calls (a desktop loop now, a browser's frame
// callback later): the events, the due timers, one frame while the frame timer runs, with the
// demo's and a replay's hooks at their points. It also brings the display up and switches it.
// Steps that still block inside a pass are named in HACKING.md ("The main loop").
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "game/machine/Platform.h"
#include "game/shell/Commands.h"
#include "game/shell/DemoPlayer.h"
#include "game/shell/FrameDrawer.h"
#include "game/shell/Game.h"
#include "game/shell/ReplayHooks.h"

namespace tessaril {

class MainLoop final : public WindowCommands, public ReplayedGame {
 public:
  MainLoop(TGame& game, Platform& platform)
      : game_(game), platform_(platform), drawer_(game, platform.display), commands_(game, *this) {}

  // Shows the window for the first time: activation (records, assets once), then the display.
  void Start();
  // One pass: events, due timers, one frame while the frame timer runs.
  void RunOnePass();
  // Passes until Close; returns the process exit code.
  int Run();
  void DispatchEvent(const InputEvent& event);
  // One frame: the game's own step, the drawing, the game's step after it.
  void DXTimerTimer(std::int32_t lagCount);
  void DXTimerActivate();

  // The demo: a new game at once, the paddle played by DemoPlayer until the player presses a
  // key or a button; mouse movement is ignored meanwhile.
  void StartDemo(std::uint64_t seed);
  bool DemoRunning() const { return demo_ != nullptr; }
  void UseReplay(ReplayHooks* replay) {
    replay_ = replay;
    game_.UseReplay(replay, this);
  }
  void SetFullScreen(bool on) { fullScreen_ = on; }

  PlayerCommands& Commands() { return commands_; }
  const FrameDrawer& Drawer() const { return drawer_; }

  // ---- the window ----
  void Close() override { closed_ = true; }
  bool Closed() const override { return closed_; }
  // Alt+Enter: finalise, flip full screen / window, initialise again.
  void SwitchDisplay() override;
  bool FullScreen() const override { return fullScreen_; }

  // ---- what a replay sees ----
  const GameState& State() const override { return game_.State(); }
  const TSpriteEngine& Sprites() const override { return game_.Sprites(); }
  bool BackOnMenu() const override { return game_.BackOnMenu(); }
  std::filesystem::path RecordsFile() const override { return game_.RecordsFile(); }
  void PlayWith(const RulesMaths& maths, bool keyboardPaddle) override {
    game_.UseMaths(maths);
    game_.UseKeyboardPaddle(keyboardPaddle);
  }
  void SetFirstLevelFile(std::filesystem::path file) override {
    game_.SetFirstLevelFile(std::move(file));
  }
  void SetStart(const GameStart& start, bool withMenuTick) override {
    game_.SetStart(start, withMenuTick);
  }
  void StartFirstLevel() override { game_.StartFirstLevel(); }

 private:
  void bringUpDisplay();
  void report(const std::exception& e);

  TGame& game_;
  Platform& platform_;
  FrameDrawer drawer_;
  PlayerCommands commands_;
  std::unique_ptr<DemoPlayer> demo_;
  ReplayHooks* replay_ = nullptr;
  bool fullScreen_ = true;
  bool closed_ = false;
  int exitCode_ = 0;
  std::set<std::string> reported_;
  // On the menu at the end of the last pass: coming back to it, the table is read again, as
  // another game or the settings tool may have changed it meanwhile.
  bool wasOnMenu_ = true;
};

}  // namespace tessaril
