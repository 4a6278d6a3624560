// DXTimerTimer: one frame. Moves every sprite by the time that has passed, sweeps the dead,
// draws the playfield or the menu, the sparks, texts, digits and life icons, and flips.
#include <string>
#include <utility>
#include <vector>

#include "formats/Gettext.h"
#include "formats/Utf8.h"
#include "game/actors/TMonoSprite.h"
#include "game/engine/CosineTable.h"
#include "game/shell/MainForm.h"

namespace tessaril {
namespace {

constexpr std::uint32_t kBlackText = 0x000000;
constexpr std::uint32_t kWhiteText = 0xFFFFFF;
constexpr int kNameColumnWidth = 126;  // from the name (w - 250) to the score (w - 120), less 4
// The player's notices ("МУЗЫКА: ВЫКЛ"): in the menu hint's face, white over a black shadow as
// that hint is, so that they read on the playfield's backdrop and on the menu alike; below the
// score and the lives.
constexpr int kNoticeMs = 1500;
constexpr int kNoticeTop = 40;
const FontSpec kNoticeFont{"Comic Sans MS", 24, kWhiteText};

}  // namespace

// The longest start of the text that fits the width in the canvas's font (found by halving, so
// a long name costs a few measurements, not one per character).
std::string TMainForm::FitText(Display& display, const std::string& text, int width) const {
  if (display.TextWidth(text, Canvas.Font) <= width) return text;
  const std::vector<std::string> characters = formats::SplitUtf8(text);
  const auto prefix = [&](std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += characters[i];
    return out;
  };
  std::size_t fits = 0, fails = characters.size();  // prefix(fits) fits, prefix(fails) does not
  while (fails - fits > 1) {
    const std::size_t mid = fits + (fails - fits) / 2;
    if (display.TextWidth(prefix(mid), Canvas.Font) <= width) {
      fits = mid;
    } else {
      fails = mid;
    }
  }
  return prefix(fits);
}

void TMainForm::showNotice(std::string text) {
  notice_ = gettext(text.c_str());  // the notices are the game's texts, in the player's language
  noticeLeftMs_ = kNoticeMs;
}

// Over everything else, for the frame time the notice has left. No frame runs while paused, so
// a notice given then shows when play resumes, and at least once however long that frame took.
void TMainForm::drawNotice(std::int32_t lagCount) {
  if (notice_.empty()) return;
  Display& display = Platform_.display;
  FontSpec shadow = kNoticeFont;
  shadow.Colour = kBlackText;
  const int x = (Width() - display.TextWidth(notice_, kNoticeFont)) / 2;
  display.TextOut(x + 2, kNoticeTop + 2, notice_, shadow);
  display.TextOut(x, kNoticeTop, notice_, kNoticeFont);
  noticeLeftMs_ -= lagCount;
  if (noticeLeftMs_ <= 0) notice_.clear();
}

void TMainForm::DXTimerTimer(std::int32_t lagCount) {
  Label1Caption = std::to_string(Game.Score);
  if (!Platform_.display.CanDraw()) return;
  // Input is polled by the platform between frames; the game reads no polled state.
  moveSprites(lagCount);
  Platform_.display.FillSurface(0);
  if (Game.GameMode != ModeMenu) DXSpriteEngine.DrawAll(Platform_.display);
  drawSparks();
  drawPictures();
  drawTexts();
  if (Game.GameMode != ModeMenu) DrawScoreAndLives();
  if (Game.GameMode == ModeMenu) DrawMenuAnimations();
  drawNotice(lagCount);
  Platform_.display.Flip();
  if (Game.ClearAllBricks) clearAllBricks();
}

// The menu moves nothing, except once after a game ends: the clearing pass lets every ball and
// brick see the ended game and go. The game-over test must come after the move pass, so that a
// ball lost in this frame clears the field in this frame.
void TMainForm::moveSprites(std::int32_t lagCount) {
  if (Game.GameMode != ModeMenu) DXSpriteEngine.MoveAll(lagCount);
  if (Game.GameMode == ModeMenu && Game.ClearField) {
    DXSpriteEngine.MoveAll(lagCount);
    DXSpriteEngine.SweepDead();
    Game.ClearField = false;
  }
  if (Game.GameMode != ModeMenu) DXSpriteEngine.SweepDead();
}

// Sparks age by 5 each drawn frame and are drawn at full additive strength.
void TMainForm::drawSparks() {
  GameState& s = Game;
  const PictureItem& spark = ImageList.Find("eff1");
  for (int i = 0; i < kSparkCount; ++i) {
    if (s.SparkAge[i] == 0) continue;
    s.SparkAge[i] += 5;
    Platform_.display.DrawImageAdd(spark, Rect{s.SparkX[i], s.SparkY[i], 2, 2}, 0,
                                   512 - s.SparkAge[i]);
    if (s.SparkAge[i] >= 127) s.SparkAge[i] = 0;
  }
}

// The level intro's banner, or the menu's background.
void TMainForm::drawPictures() {
  if (Game.GameMode == ModeIntro)
    Platform_.display.DrawImage(ImageList.Find("panel1"), 210, 240, 0);
  if (Game.GameMode == ModeMenu) Platform_.display.DrawImage(Menulist.Find("background"), 0, 0, 0);
}

// The canvas keeps its font size from earlier drawing (and from earlier frames); only what is
// named here changes.
void TMainForm::drawTexts() {
  const GameState& s = Game;
  Display& display = Platform_.display;
  Canvas.BrushClear = true;
  Canvas.Font.Colour = kBlackText;
  Canvas.Font.Name = "Comic Sans MS";

  if (s.CheatUsed) Canvas.TextOut(display, 200, 10, gettext("ЧИТЕР!!!"));
  if (s.GameMode == ModeIntro) {
    Canvas.Font.Size = 36;
    Canvas.Font.Colour = kBlackText;
    if (s.LevelNo == 100) {
      Canvas.TextOut(display, 215, 250, gettext("СЕКРЕТНЫЙ!"));
    } else {
      Canvas.TextOut(display, 245, 250, gettext("Уровень: ") + std::to_string(s.LevelNo));
    }
    Canvas.Font.Size = 24;
  }
  if (s.GameMode == ModeMenu) DrawMenuTexts();
  if (s.DebugOverlay) DrawDebugOverlay();
}

// Counted once each, freed by the next frame's sweep. The flag stays set: bricks that arrive
// later in the serve go too.
void TMainForm::clearAllBricks() {
  ForEach<TMonoSprite>([this](TMonoSprite& brick) {
    brick.MarkDead();
    ++Game.BricksCleared;
  });
}

void TMainForm::DrawMenuTexts() {
  Display& display = Platform_.display;
  const GameState& s = Game;
  const int w = Width();
  Canvas.Font.Size = 12;
  Canvas.Font.Colour = kBlackText;
  Canvas.TextOut(display, w - 250, 20, gettext("  РЕКОРДЫ:"));
  Canvas.Font.Colour = kWhiteText;
  Canvas.TextOut(display, w - 250, 18, gettext("  РЕКОРДЫ:"));
  for (int k = 1; k <= kRecordCount; ++k) {
    const std::string place = std::to_string(k);
    // A name from a hand-edited records file may be longer than its column: it stops short of
    // the scores rather than running over them and off the panel.
    const std::string name = FitText(display, s.RecordNames[k - 1], kNameColumnWidth);
    const std::string score = std::to_string(s.RecordScores[k - 1]);
    Canvas.Font.Colour = kBlackText;
    Canvas.TextOut(display, w - 268, 24 * k + 20, place);
    Canvas.TextOut(display, w - 248, 24 * k + 20, name);
    Canvas.TextOut(display, w - 118, 24 * k + 20, score);
    Canvas.Font.Colour = kWhiteText;
    Canvas.TextOut(display, w - 270, 24 * k + 18, place);
    Canvas.TextOut(display, w - 250, 24 * k + 18, name);
    Canvas.TextOut(display, w - 120, 24 * k + 18, score);
  }
  // Looked up each frame, not once: the language may change after the first menu (the tests').
  const std::string hint = gettext("Чтобы  начать игру, нажмите  левую кнопку мыши");
  Canvas.Font.Size = 24;
  Canvas.Font.Colour = kBlackText;
  Canvas.TextOut(display, 2, 552, hint);
  Canvas.Font.Colour = kWhiteText;
  Canvas.TextOut(display, 0, 550, hint);
}

void TMainForm::DrawDebugOverlay() {
  Display& display = Platform_.display;
  const GameState& s = Game;
  Canvas.Font.Size = 12;  // the colour stays: black in play, white on the menu
  const auto line = [&](int y, const std::string& text) { Canvas.TextOut(display, 0, y, text); };
  line(0, "FPS: " + std::to_string(DXTimer.FrameRate()));
  line(24, "Sprite: " + std::to_string(DXSpriteEngine.SpriteCount()));
  line(48, "Draw: " + std::to_string(DXSpriteEngine.DrawCount()));
  line(72, "score: " + std::to_string(s.BricksCleared));
  line(96, "Lifes: " + std::to_string(s.Lives));
  line(110, "LevMax:" + std::to_string(s.LevelGoal));
  line(134, "lvl:" + std::to_string(s.LevelNo));
  line(158, "menu000:" + std::to_string(s.GameMode));
  line(182, "Angle:" + std::to_string(s.MenuTick));
  line(206, "Version 2.55");
  line(254, "sy:" + std::to_string(s.BallY));
  line(268, "sc:" + std::to_string(s.BallCount));
  line(348, "mnu:" + std::to_string(s.GameMode));
}

void TMainForm::DrawScoreAndLives() {
  Display& display = Platform_.display;
  const GameState& s = Game;
  // A negative score (left at -1000 after a record entry and seen only when the secret level
  // is started from the menu) shows as zeros: every digit must name a picture "i0".."i9".
  std::int32_t v = s.Score < 0 ? 0 : s.Score;
  for (int k = 1; k <= 10; ++k) {
    const std::int32_t d = v % 10;
    v /= 10;
    display.DrawImage(FontList1.Find("i" + std::to_string(d)), 200 - 20 * k, 10, 0);
  }
  const PictureItem& life = ImageList.Find("shar1");
  for (int k = 1; k <= s.Lives; ++k) display.DrawImage(life, Width() - 20 - 20 * k, 10, 0);
}

void TMainForm::DrawMenuAnimations() {
  Display& display = Platform_.display;
  GameState& s = Game;
  const std::int32_t t = s.MenuTick;
  const int ws = display.SurfaceWidth();
  const int hs = display.SurfaceHeight();
  const int h = Height();
  display.DrawImageRotate(Menulist.Find("m1"), ws / 2, hs / 2, 300, 57, 0, 0.5, 0.5, 2 * t);
  display.DrawImageWave(Menulist.Find("m5"), (ws - 140) / 2, (hs - 140) / 2, 140, 140, 0, 40, 200,
                        8 * t);
  display.DrawImageRotate(Menulist.Find("m6"), ws / 2, hs / 2, 200, 70, 0, 0.5, 0.5, -6 * t);
  // The three captions glow in turn, from "m3" down to "m4".
  const auto glow = [&](int phase) {
    return static_cast<int>(126.0 * 2.0 * CosineTable(6 * t + phase));
  };
  display.DrawImageAdd(Menulist.Find("m3"), Rect{60, h - 220, 160, 33}, 0, glow(128));
  display.DrawImageAdd(Menulist.Find("m2"), Rect{120, h - 180, 135, 30}, 0, glow(85));
  display.DrawImageAdd(Menulist.Find("m4"), Rect{180, h - 140, 163, 30}, 0, glow(42));
  s.MenuTick += 1;
  if (s.MenuTick >= 1000000) s.MenuTick = -1000000;
}

}  // namespace tessaril
