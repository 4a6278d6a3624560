#include "game/shell/MainLoop.h"

#include <exception>

namespace tessaril {

void MainLoop::Start() {
  game_.FormCreate();
  try {
    game_.FormActivate();
  } catch (const std::exception& e) {
    // The game cannot run on a partly filled catalogue: say why and end.
    platform_.messages.ShowError("Tessaril", e.what());
    Close();
    exitCode_ = 1;
    return;
  }
  DXTimerActivate();
  game_.DisplayUp();
  bringUpDisplay();
}

void MainLoop::DXTimerActivate() { platform_.display.SetCaption("Zelvorin 2: Tessaril v.2,1"); }

void MainLoop::SwitchDisplay() {
  platform_.display.FinalizeDisplay();
  game_.DXDrawFinalize();
  fullScreen_ = !fullScreen_;
  bringUpDisplay();
}

// Initialises the display in the wanted mode, or else in the other one. Without any display
// there is nothing to play on: say so rather than run invisibly.
void MainLoop::bringUpDisplay() {
  if (!platform_.display.InitializeDisplay(fullScreen_)) {
    fullScreen_ = !fullScreen_;
    if (!platform_.display.InitializeDisplay(fullScreen_)) {
      platform_.messages.ShowError("Tessaril", "Cannot set up the 800 x 600 display");
      Close();
      exitCode_ = 1;
      return;
    }
  }
  drawer_.Reset();
  platform_.display.HidePointer();
  game_.DXDrawInitialize();
}

void MainLoop::StartDemo(std::uint64_t seed) {
  demo_ = std::make_unique<DemoPlayer>(seed);
  game_.SetDemoPlaying(true);
}

void MainLoop::DispatchEvent(const InputEvent& event) {
  if (demo_) {
    // The demo plays until the player acts, and that act only takes the game over; the
    // player's hand on the mouse alone is not yet a decision to play, nor is a key let go.
    if (event.Type == EventType::MouseMove || event.Type == EventType::ControllerStick) return;
    const bool letGo = event.Type == EventType::KeyDown &&
                       (event.Key == kKeyLeftReleased || event.Key == kKeyRightReleased);
    if (event.Type == EventType::MouseDown || (event.Type == EventType::KeyDown && !letGo) ||
        event.Type == EventType::TextInput || event.Type == EventType::ControllerButtonDown) {
      demo_.reset();
      game_.SetDemoPlaying(false);
      return;
    }
  }
  // A click on the menu starts a game: the recorder sees the game as it stands before it.
  if (commands_.IsClick(event) && game_.State().GameMode == ModeMenu) game_.ClickStartsGame();
  switch (event.Type) {
    case EventType::MouseMove:
      game_.Controller().Place(event.X);  // the controller carries on from where the mouse left it
      commands_.DXDrawMouseMove(event.X);
      break;
    case EventType::MouseDown:
      commands_.DXDrawMouseDown();
      break;
    case EventType::KeyDown:
      commands_.FormKeyDown(event.Key, event.Alt);
      break;
    case EventType::TextInput:
      commands_.FormKeyPress(event.Text);
      break;
    case EventType::MusicNotify:
      game_.mNotify();
      break;
    case EventType::Activate:
      DXTimerActivate();
      break;
    case EventType::FocusLost:
      commands_.FormDeactivate();
      break;
    case EventType::Quit:
      Close();
      break;
    case EventType::ControllerStick:
    case EventType::ControllerButtonDown:
    case EventType::ControllerButtonUp:
    case EventType::ControllerGone:
      commands_.ControllerInput(event);
      break;
  }
}

// A failure of the platform (an unknown picture name, an unreadable file) ends the operation
// that failed and is reported in a message box; the same report is not repeated every frame.
void MainLoop::report(const std::exception& e) {
  static constexpr std::size_t kMaxReports = 16;
  if (reported_.size() < kMaxReports && reported_.insert(e.what()).second)
    platform_.messages.ShowError("Tessaril", e.what());
}

void MainLoop::DXTimerTimer(std::int32_t lagCount) {
  if (!game_.BeginFrame(lagCount)) return;
  drawer_.Draw();
  game_.EndFrame(lagCount);
}

// The clock's readings and the polls come in this order, which every replay holds.
void MainLoop::RunOnePass() {
  const auto guarded = [this](auto&& step) {
    try {
      step();
    } catch (const std::exception& e) {
      report(e);
    }
  };
  InputEvent event;
  while (!closed_ && platform_.events.PollEvent(event)) guarded([&] { DispatchEvent(event); });
  if (closed_) return;
  if (game_.Timer2().Due(platform_.clock.Milliseconds())) guarded([&] { game_.Timer2Timer(); });
  guarded([&] { game_.Timer3Timer(); });
  if (game_.DXTimer().Enabled()) {
    std::int32_t lag = game_.TickFrameTimer();
    if (replay_) lag = replay_->FrameLag(lag);
    if (demo_) guarded([&] { demo_->Play(commands_, lag); });
    guarded([&] { commands_.SteerWithController(lag); });
    guarded([&] { DXTimerTimer(lag); });
    if (replay_) replay_->AfterFrame(*this);
    // Nothing flips while the display cannot draw, so nothing paces the loop: rest a little.
    if (!platform_.display.CanDraw()) platform_.clock.Sleep(10);
  }
  if (replay_) replay_->EndOfPass(*this);
  const bool onMenu = game_.BackOnMenu();
  if (onMenu && !wasOnMenu_ && !closed_) guarded([&] { game_.Button6Click(); });
  wasOnMenu_ = onMenu;
}

int MainLoop::Run() {
  while (!closed_) RunOnePass();
  if (replay_) replay_->RunEnded(*this);
  game_.Options().KeepUnkept();
  return exitCode_;
}

}  // namespace tessaril
