// The player's commands: keys by virtual code, typed characters, mouse movement and buttons,
// the game controller, and the keyboard's paddle (the arrows steer, the space bar is the mouse
// button).
#include "game/shell/Commands.h"

#include "formats/Gettext.h"
#include "game/shell/Language.h"

namespace tessaril {

void PlayerCommands::FormKeyDown(int key, bool alt) {
  if (steerWithKey(key)) return;
  if (key == kKeyEscape && !game_.Panel1Visible()) {
    if (game_.State().GameMode == ModeMenu) {
      window_.Close();
    } else {
      game_.LeaveGame();
    }
  }
  if ((key == kKeyEnter && alt) || key == kKeyF11) switchDisplayByPlayer();
  // While the record dialog asks for a name, M, S and the space are characters of it.
  if (game_.RecordDialogOpen()) return;
  if (key == kKeyM && !alt) toggleMusic();
  if (key == kKeyS && !alt) toggleEffects();
  if (key == kKeySpace && game_.KeyboardPaddle()) DXDrawMouseDown();
}

// An arrow pushes the paddle's pointer from when it goes down until it comes up, by the time
// the frames take in between (SteerWithController); its repeats never come here.
bool PlayerCommands::steerWithKey(int key) {
  if (!game_.KeyboardPaddle()) return false;
  const bool left = key == kKeyLeft || key == kKeyLeftReleased;
  if (!left && key != kKeyRight && key != kKeyRightReleased) return false;
  game_.Controller().SetArrow(left ? -1 : 1, key == kKeyLeft || key == kKeyRight);
  return true;
}

// The next start opens in the mode the player last chose (which it falls back from as this one
// does, should that mode not be there).
void PlayerCommands::switchDisplayByPlayer() {
  formats::PlayerSettings settings = game_.Options().Settings();
  settings.Fullscreen = !window_.FullScreen();
  window_.SwitchDisplay();
  game_.Options().Change(settings);
  game_.Options().Keep();
}

// The player's switch is a gate on top of the game's own rules: off, the music stops whatever
// they say; on again, it plays only if they have it playing now (not while paused, not during
// the record entry).
void PlayerCommands::toggleMusic() {
  formats::PlayerSettings settings = game_.Options().Settings();
  settings.Music = !settings.Music;
  game_.Options().Change(settings);
  if (settings.Music) {
    if (game_.State().MusicOn) game_.PlayMusic();
  } else {
    game_.StopMusic();
  }
  showNotice(settings.Music ? N_("МУЗЫКА: ВКЛ") : N_("МУЗЫКА: ВЫКЛ"));
  game_.Options().Keep();
}

void PlayerCommands::toggleEffects() {
  formats::PlayerSettings settings = game_.Options().Settings();
  settings.Effects = !settings.Effects;
  game_.Options().Change(settings);
  showNotice(settings.Effects ? N_("ЗВУКИ: ВКЛ") : N_("ЗВУКИ: ВЫКЛ"));
  game_.Options().Keep();
}

// The notices are the game's texts, in the player's language.
void PlayerCommands::showNotice(const char* text) { game_.Notices().Show(gettext(text)); }

void PlayerCommands::FormKeyPress(std::string_view character) {
  if (character.size() != 1) return;  // every command character is ASCII
  game_.FormKeyPress(character[0]);
}

// Like the p key, and only where the p key would pause: not on the menu, not twice, not while
// the record dialog asks for a name, and not in the demo, which nobody is playing.
// The arrows held go with the focus: their releases go to the window that has it.
void PlayerCommands::FormDeactivate() {
  game_.Controller().ReleaseArrows();
  if (!game_.Options().Settings().PauseOnFocusLoss || game_.DemoPlaying() ||
      game_.RecordDialogOpen())
    return;
  if (game_.State().GameMode == ModeMenu || !game_.DXTimer().Enabled()) return;
  game_.TogglePause();
}

bool PlayerCommands::IsClick(const InputEvent& event) const {
  return event.Type == EventType::MouseDown ||
         (event.Type == EventType::ControllerButtonDown &&
          event.Button == ControllerButton::South) ||
         (event.Type == EventType::KeyDown && event.Key == kKeySpace && game_.KeyboardPaddle() &&
          !game_.RecordDialogOpen());
}

// ---- the game controller ----

void PlayerCommands::ControllerInput(const InputEvent& event) {
  ControllerSteering& controller = game_.Controller();
  switch (event.Type) {
    case EventType::ControllerStick:
      controller.SetStick(event.Stick);
      break;
    case EventType::ControllerButtonDown:
      controller.SetButton(event.Button, true);
      if (event.Button == ControllerButton::South) DXDrawMouseDown();
      if (event.Button == ControllerButton::Start) FormKeyPress("p");
      if (event.Button == ControllerButton::Back) FormKeyDown(kKeyEscape, false);
      break;
    case EventType::ControllerButtonUp:
      controller.SetButton(event.Button, false);
      break;
    case EventType::ControllerGone:
      controller.Release();
      break;
    default:
      break;
  }
}

void PlayerCommands::SteerWithController(std::int32_t elapsedMs) {
  ControllerSteering& controller = game_.Controller();
  if (!controller.Moving()) return;
  if (!controller.Placed()) {
    // Never placed by the mouse: start from where the paddle is, so that it does not jump.
    const std::int32_t w = PaddleWidth();
    controller.Place(game_.State().PaddleX * ControllerSteering::kFieldWidth /
                     (ControllerSteering::kFieldWidth - w));
  }
  DXDrawMouseMove(controller.Advance(elapsedMs));
}

std::int32_t PlayerCommands::PaddleWidth() const { return game_.PaddlePicture().Width(); }

}  // namespace tessaril
