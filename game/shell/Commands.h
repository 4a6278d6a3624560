#pragma once
// The player's commands: keys by virtual code, typed characters, the mouse, the game controller
// and the keyboard's paddle (the arrows steer, the space bar is the mouse button), each turned
// into what the game does about it. The demo plays through the same commands.
#include <cstdint>
#include <string_view>

#include "game/machine/Platform.h"
#include "game/shell/DemoPlayer.h"
#include "game/shell/Game.h"

namespace tessaril {

// What the player's commands ask of the window: to close, and to switch between full screen and
// a window.
class WindowCommands {
 public:
  virtual ~WindowCommands() = default;
  virtual void Close() = 0;
  virtual void SwitchDisplay() = 0;
  virtual bool FullScreen() const = 0;
};

class PlayerCommands final : public DemoTable {
 public:
  PlayerCommands(TGame& game, WindowCommands& window) : game_(game), window_(window) {}

  // Also the keyboard's paddle: the arrows going down and up steer, the space bar clicks.
  void FormKeyDown(int key, bool alt);
  void FormKeyPress(std::string_view character);
  void DXDrawMouseMove(int x) { game_.DXDrawMouseMove(x); }
  void DXDrawMouseDown() { game_.DXDrawMouseDown(); }
  // A controller event: South clicks, Start pauses, Back leaves; the stick and d-pad steer.
  void ControllerInput(const InputEvent& event);
  // Moves the paddle by what the stick, the d-pad and the arrows push over elapsedMs (the
  // frame's time).
  void SteerWithController(std::int32_t elapsedMs);
  // The main window lost the focus: a game in play pauses, when the player wants it to.
  void FormDeactivate();
  // The mouse button, the controller's A, and the space bar where the keyboard's paddle plays
  // (while no name is typed).
  bool IsClick(const InputEvent& event) const;

  // ---- the demo's hand ----
  const GameState& State() const override { return game_.State(); }
  const TSpriteEngine& Sprites() const override { return game_.Sprites(); }
  const RulesMaths& Maths() const override { return game_.Maths(); }
  std::int32_t PaddleWidth() const override;
  void MoveMouse(int x) override { DXDrawMouseMove(x); }
  void Click() override { DXDrawMouseDown(); }

 private:
  bool steerWithKey(int key);
  void switchDisplayByPlayer();
  void toggleMusic();
  void toggleEffects();
  void showNotice(const char* text);

  TGame& game_;
  WindowCommands& window_;
};

}  // namespace tessaril
