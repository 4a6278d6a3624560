#pragma once
// TMainForm: the game's main form, as the rules name it. It puts the rooms together (the game
// with its state and procedures, the main loop with the frame drawer and the player's commands)
// and keeps every handler and procedure name of the rules as a short forward to the room that
// does the job. It holds no data of its own.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "formats/Folders.h"
#include "formats/PlayerSettings.h"
#include "game/engine/Random.h"
#include "game/machine/Platform.h"
#include "game/shell/Game.h"
#include "game/shell/MainLoop.h"

namespace tessaril {

class TMainForm final {
 public:
  TMainForm(Platform& platform, RandomGenerator& random, formats::Folders folders)
      : game_(platform, random, std::move(folders)), loop_(game_, platform) {}
  // One folder for both, as a test's game folder.
  TMainForm(Platform& platform, RandomGenerator& random, const std::filesystem::path& folder)
      : TMainForm(platform, random, formats::OneFolder(folder)) {}

  // ---- the rooms ----
  // The game itself: its state, pictures, sprites and procedures. Tests set a state up through
  // it; the replay and the demo see only the narrow interfaces below.
  TGame& Game() { return game_; }
  const TGame& Game() const { return game_; }
  const FrameDrawer& Drawer() const { return loop_.Drawer(); }
  // What a replay sees of the game.
  ReplayedGame& Replayed() { return loop_; }

  // ---- start-up, display, timers and music ----
  void FormCreate() { game_.FormCreate(); }
  void FormActivate() { game_.FormActivate(); }
  void DXTimerActivate() { loop_.DXTimerActivate(); }
  void DXDrawInitialize() { game_.DXDrawInitialize(); }
  void DXDrawFinalize() { game_.DXDrawFinalize(); }
  void Timer2Timer() { game_.Timer2Timer(); }
  void Timer3Timer() { game_.Timer3Timer(); }
  void mNotify() { game_.mNotify(); }
  void SwitchDisplay() { loop_.SwitchDisplay(); }
  bool FullScreen() const { return loop_.FullScreen(); }
  void SetFullScreen(bool on) { loop_.SetFullScreen(on); }
  void Start() { loop_.Start(); }
  void RunOnePass() { loop_.RunOnePass(); }
  int Run() { return loop_.Run(); }
  void Close() { loop_.Close(); }
  bool Closed() const { return loop_.Closed(); }
  void DispatchEvent(const InputEvent& event) { loop_.DispatchEvent(event); }
  void PlayMusic() { game_.PlayMusic(); }
  void StopMusic() { game_.StopMusic(); }

  // ---- the player's options ----
  void UsePlayerSettings(const formats::PlayerSettings& settings, SettingsStore* store,
                         SoundLevels* levels) {
    game_.Options().Use(settings, store, levels);
  }
  const formats::PlayerSettings& Settings() const { return game_.Options().Settings(); }
  void FormDeactivate() { loop_.Commands().FormDeactivate(); }
  const std::string& Notice() const { return game_.Notices().Text(); }

  // ---- the demo, a replay, the records and the first level ----
  void StartDemo(std::uint64_t seed) { loop_.StartDemo(seed); }
  bool DemoRunning() const { return loop_.DemoRunning(); }
  void SetFirstLevelFile(std::filesystem::path file) { game_.SetFirstLevelFile(std::move(file)); }
  void UseReplay(ReplayHooks* replay) { loop_.UseReplay(replay); }
  void SetRecordsFile(std::filesystem::path file) { game_.SetRecordsFile(std::move(file)); }
  void UseRecords(RecordsStore* records) { game_.UseRecords(records); }
  void StartFirstLevel() { game_.StartFirstLevel(); }
  void UseMaths(const RulesMaths& maths) { game_.UseMaths(maths); }
  void UseKeyboardPaddle(bool on) { game_.UseKeyboardPaddle(on); }
  std::filesystem::path RecordsFile() const { return game_.RecordsFile(); }
  const std::string& RecordsBytes() const { return game_.RecordsBytes(); }
  const std::filesystem::path& FirstLevelFile() const { return game_.FirstLevelFile(); }
  bool TestPlay() const { return game_.TestPlay(); }
  const formats::Folders& Folders() const { return game_.Folders(); }

  // ---- one frame ----
  void DXTimerTimer(std::int32_t lagCount) { loop_.DXTimerTimer(lagCount); }

  // ---- the player's commands ----
  void FormKeyDown(int key, bool alt) { loop_.Commands().FormKeyDown(key, alt); }
  void FormKeyPress(std::string_view character) { loop_.Commands().FormKeyPress(character); }
  void DXDrawMouseMove(int x) { loop_.Commands().DXDrawMouseMove(x); }
  void DXDrawMouseDown() { loop_.Commands().DXDrawMouseDown(); }
  void ControllerInput(const InputEvent& event) { loop_.Commands().ControllerInput(event); }
  void SteerWithController(std::int32_t elapsedMs) {
    loop_.Commands().SteerWithController(elapsedMs);
  }

  // ---- the game's procedures ----
  void Button1Click() { game_.Button1Click(); }  // serve
  void Button2Click() { game_.Button2Click(); }  // load level LevelNo
  void Button3Click() { game_.Button3Click(); }  // new game
  void Button4Click() { game_.Button4Click(); }  // load assets, with the loading window
  void Button6Click() { game_.Button6Click(); }  // read the records
  void ShowRecordEntry() { game_.ShowRecordEntry(); }

 private:
  TGame game_;
  MainLoop loop_;
};

}  // namespace tessaril
