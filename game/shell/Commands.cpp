// The player's commands: keys by virtual code, typed characters, mouse movement and buttons,
// and the keyboard's paddle (the arrows steer, the space bar is the mouse button).
#include "formats/Catalogue.h"
#include "game/actors/TPulSprite.h"
#include "game/actors/TsharSprite.h"
#include "game/shell/Language.h"
#include "game/shell/MainForm.h"
#include "game/shell/ReplayHooks.h"

namespace tessaril {

void TMainForm::FormKeyDown(int key, bool alt) {
  GameState& s = Game;
  if (steerWithKey(key)) return;
  if (key == kKeyEscape && !Panel1Visible) {
    if (s.GameMode == ModeMenu) {
      Close();
    } else {
      // Leave the game: the next frame's clearing pass lets the ball end it, record entry
      // included.
      s.Lives = 0;
      s.LifeLost = true;
      s.ClearField = true;
      s.GameMode = ModeMenu;
    }
  }
  if ((key == kKeyEnter && alt) || key == kKeyF11) switchDisplayByPlayer();
  // While the record dialog asks for a name, M, S and the space are characters of it.
  if (Form2->Visible) return;
  if (key == kKeyM && !alt) toggleMusic();
  if (key == kKeyS && !alt) toggleEffects();
  if (key == kKeySpace && keyboardPaddle_) DXDrawMouseDown();
}

// An arrow pushes the paddle's pointer from when it goes down until it comes up, by the time
// the frames take in between (SteerWithController); its repeats never come here.
bool TMainForm::steerWithKey(int key) {
  if (!keyboardPaddle_) return false;
  const bool left = key == kKeyLeft || key == kKeyLeftReleased;
  if (!left && key != kKeyRight && key != kKeyRightReleased) return false;
  Controller.SetArrow(left ? -1 : 1, key == kKeyLeft || key == kKeyRight);
  return true;
}

// The next start opens in the mode the player last chose (which it falls back from as this one
// does, should that mode not be there).
void TMainForm::switchDisplayByPlayer() {
  const bool wanted = !FullScreen;
  SwitchDisplay();
  Settings.Fullscreen = wanted;
  saveSettings();
}

// The player's switch is a gate on top of the game's own rules: off, the music stops whatever
// they say; on again, it plays only if they have it playing now (not while paused, not during
// the record entry).
void TMainForm::toggleMusic() {
  Settings.Music = !Settings.Music;
  applySoundLevels();
  if (Settings.Music) {
    if (Game.MusicOn) PlayMusic();
  } else {
    StopMusic();
  }
  showNotice(Settings.Music ? N_("МУЗЫКА: ВКЛ") : N_("МУЗЫКА: ВЫКЛ"));
  saveSettings();
}

void TMainForm::toggleEffects() {
  Settings.Effects = !Settings.Effects;
  applySoundLevels();
  showNotice(Settings.Effects ? N_("ЗВУКИ: ВКЛ") : N_("ЗВУКИ: ВЫКЛ"));
  saveSettings();
}

// Characters are case-sensitive and come from text input, so a key that types another
// character in another keyboard layout does not count.
void TMainForm::FormKeyPress(std::string_view character) {
  GameState& s = Game;
  if (character.size() != 1) return;  // every command character is ASCII
  const char c = character[0];
  if (c == '0') s.CheatUsed = true;
  if (c == '`' || c == '~') s.DebugOverlay = !s.DebugOverlay;
  if (s.CheatUsed) applyCheat(c);
  if (c == '-' || c == '_') startSecretLevel();
  if (c == 'p') togglePause();
}

// The cheats, once "0" has been typed in this game.
void TMainForm::applyCheat(char c) {
  GameState& s = Game;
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
void TMainForm::startSecretLevel() {
  Game.LifeLost = false;
  Game.LevelNo = 100;
  Button2Click();
  Button1Click();
  Game.GameMode = ModeIntro;
}

void TMainForm::StartFirstLevel() {
  if (replay_) replay_->GameStarting(*this, false);
  Button3Click();
  Game.CheatUsed = false;
  Button1Click();
  Game.GameMode = ModeIntro;
}

// The frame timer stops and starts; the music follows it.
void TMainForm::togglePause() {
  GameState& s = Game;
  DXTimer.SetEnabled(!DXTimer.Enabled(), Platform_.clock.Milliseconds());
  if (DXTimer.Enabled()) {
    s.MusicOn = true;
    PlayMusic();
  } else {
    s.MusicSaved = s.MusicOn;
    s.MusicOn = false;
    StopMusic();
  }
}

void TMainForm::DXDrawMouseMove(int x) {
  const std::int32_t w = PaddlePicture().Width();
  // Integer arithmetic, truncating: mouse 0 .. 800 maps onto paddle 0 .. 800 - w; 64 bits, so
  // that no pointer overflows it.
  Game.PaddleX = static_cast<double>(std::int64_t{800 - w} * x / 800);
}

void TMainForm::DXDrawMouseDown() {
  GameState& s = Game;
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
    const PictureItem& bullet = ImageList.Find("b14");
    const std::int32_t w = PaddlePicture().Width();
    for (int i = 1; i <= 2; ++i) {
      auto& shot = Spawn<TPulSprite>();
      s.ShotReady = false;
      PlaySound("las");
      StartEffect("eff1");
      shot.Image = &bullet;
      shot.X = i == 1 ? s.PaddleX - 10 : s.PaddleX + w - 5;
      shot.Y = s.PaddleY - 5;
      shot.Role = 3;
      shot.SetZ(2);
      shot.Width = bullet.Width();
      shot.Height = bullet.Height();
    }
  }
}

}  // namespace tessaril
