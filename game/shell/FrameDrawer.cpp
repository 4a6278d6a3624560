// The frame drawer: the playfield or the menu, the sparks, texts, digits, life icons and the
// notice, drawn from the game as it stands, and the flip.
#include "game/shell/FrameDrawer.h"

#include <string>
#include <utility>
#include <vector>

#include "formats/Gettext.h"
#include "formats/Utf8.h"
#include "game/engine/CosineTable.h"

namespace tessaril {
namespace {

constexpr std::uint32_t kBlackText = 0x000000;
constexpr std::uint32_t kWhiteText = 0xFFFFFF;
constexpr int kNameColumnWidth = 126;  // from the name (w - 250) to the score (w - 120), less 4
// The player's notices ("МУЗЫКА: ВЫКЛ"): in the menu hint's face, white over a black shadow as
// that hint is, so that they read on the playfield's backdrop and on the menu alike; below the
// score and the lives.
constexpr int kNoticeTop = 40;
const FontSpec kNoticeFont{"Comic Sans MS", 24, kWhiteText};

}  // namespace

// The longest start of the text that fits the width in the canvas's font (found by halving, so
// a long name costs a few measurements, not one per character).
std::string FrameDrawer::fitText(const std::string& text, int width) const {
  if (display_.TextWidth(text, canvas_.Font) <= width) return text;
  const std::vector<std::string> characters = formats::SplitUtf8(text);
  const auto prefix = [&](std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += characters[i];
    return out;
  };
  std::size_t fits = 0, fails = characters.size();  // prefix(fits) fits, prefix(fails) does not
  while (fails - fits > 1) {
    const std::size_t mid = fits + (fails - fits) / 2;
    if (display_.TextWidth(prefix(mid), canvas_.Font) <= width) {
      fits = mid;
    } else {
      fails = mid;
    }
  }
  return prefix(fits);
}

// Over everything else.
void FrameDrawer::drawNotice() {
  const std::string& notice = game_.Notices().Text();
  if (notice.empty()) return;
  FontSpec shadow = kNoticeFont;
  shadow.Colour = kBlackText;
  const int x = (game_.Width() - display_.TextWidth(notice, kNoticeFont)) / 2;
  display_.TextOut(x + 2, kNoticeTop + 2, notice, shadow);
  display_.TextOut(x, kNoticeTop, notice, kNoticeFont);
}

void FrameDrawer::Draw() {
  const GameState& s = game_.State();
  display_.FillSurface(0);
  if (s.GameMode != ModeMenu) game_.Sprites().DrawAll(display_);
  drawSparks();
  drawPictures();
  drawTexts();
  if (s.GameMode != ModeMenu) drawScoreAndLives();
  if (s.GameMode == ModeMenu) drawMenuAnimations();
  drawNotice();
  display_.Flip();
}

// The sparks at the age this frame gave them, at full additive strength.
void FrameDrawer::drawSparks() {
  const GameState& s = game_.State();
  const PictureItem& spark = game_.ImageList().Find("eff1");
  for (int i = 0; i < kSparkCount; ++i) {
    if (s.SparkAge[i] == 0) continue;
    display_.DrawImageAdd(spark, Rect{s.SparkX[i], s.SparkY[i], 2, 2}, 0, 512 - s.SparkAge[i]);
  }
}

// The level intro's banner, or the menu's background.
void FrameDrawer::drawPictures() {
  if (game_.State().GameMode == ModeIntro)
    display_.DrawImage(game_.ImageList().Find("panel1"), 210, 240, 0);
  if (game_.State().GameMode == ModeMenu)
    display_.DrawImage(game_.Menulist().Find("background"), 0, 0, 0);
}

// The canvas keeps its font size from earlier drawing (and from earlier frames); only what is
// named here changes.
void FrameDrawer::drawTexts() {
  const GameState& s = game_.State();
  Display& display = display_;
  canvas_.BrushClear = true;
  canvas_.Font.Colour = kBlackText;
  canvas_.Font.Name = "Comic Sans MS";

  if (s.CheatUsed) canvas_.TextOut(display, 200, 10, gettext("ЧИТЕР!!!"));
  if (s.GameMode == ModeIntro) {
    canvas_.Font.Size = 36;
    canvas_.Font.Colour = kBlackText;
    if (s.LevelNo == 100) {
      canvas_.TextOut(display, 215, 250, gettext("СЕКРЕТНЫЙ!"));
    } else {
      canvas_.TextOut(display, 245, 250, gettext("Уровень: ") + std::to_string(s.LevelNo));
    }
    canvas_.Font.Size = 24;
  }
  if (s.GameMode == ModeMenu) drawMenuTexts();
  if (s.DebugOverlay) drawDebugOverlay();
}

void FrameDrawer::drawMenuTexts() {
  Display& display = display_;
  const GameState& s = game_.State();
  const int w = game_.Width();
  canvas_.Font.Size = 12;
  canvas_.Font.Colour = kBlackText;
  canvas_.TextOut(display, w - 250, 20, gettext("  РЕКОРДЫ:"));
  canvas_.Font.Colour = kWhiteText;
  canvas_.TextOut(display, w - 250, 18, gettext("  РЕКОРДЫ:"));
  for (int k = 1; k <= kRecordCount; ++k) {
    const std::string place = std::to_string(k);
    // A name from a hand-edited records file may be longer than its column: it stops short of
    // the scores rather than running over them and off the panel.
    const std::string name = fitText(s.RecordNames[k - 1], kNameColumnWidth);
    const std::string score = std::to_string(s.RecordScores[k - 1]);
    canvas_.Font.Colour = kBlackText;
    canvas_.TextOut(display, w - 268, 24 * k + 20, place);
    canvas_.TextOut(display, w - 248, 24 * k + 20, name);
    canvas_.TextOut(display, w - 118, 24 * k + 20, score);
    canvas_.Font.Colour = kWhiteText;
    canvas_.TextOut(display, w - 270, 24 * k + 18, place);
    canvas_.TextOut(display, w - 250, 24 * k + 18, name);
    canvas_.TextOut(display, w - 120, 24 * k + 18, score);
  }
  // Looked up each frame, not once: the language may change after the first menu (the tests').
  const std::string hint = gettext("Чтобы  начать игру, нажмите  левую кнопку мыши");
  canvas_.Font.Size = 24;
  canvas_.Font.Colour = kBlackText;
  canvas_.TextOut(display, 2, 552, hint);
  canvas_.Font.Colour = kWhiteText;
  canvas_.TextOut(display, 0, 550, hint);
}

void FrameDrawer::drawDebugOverlay() {
  Display& display = display_;
  const GameState& s = game_.State();
  canvas_.Font.Size = 12;  // the colour stays: black in play, white on the menu
  const auto line = [&](int y, const std::string& text) { canvas_.TextOut(display, 0, y, text); };
  line(0, "FPS: " + std::to_string(game_.DXTimer().FrameRate()));
  line(24, "Sprite: " + std::to_string(game_.Sprites().SpriteCount()));
  line(48, "Draw: " + std::to_string(game_.Sprites().DrawCount()));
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

void FrameDrawer::drawScoreAndLives() {
  Display& display = display_;
  const GameState& s = game_.State();
  // A negative score (left at -1000 after a record entry and seen only when the secret level
  // is started from the menu) shows as zeros: every digit must name a picture "i0".."i9".
  std::int32_t v = s.Score < 0 ? 0 : s.Score;
  for (int k = 1; k <= 10; ++k) {
    const std::int32_t d = v % 10;
    v /= 10;
    display.DrawImage(game_.FontList1().Find("i" + std::to_string(d)), 200 - 20 * k, 10, 0);
  }
  const PictureItem& life = game_.ImageList().Find("shar1");
  for (int k = 1; k <= s.Lives; ++k) display.DrawImage(life, game_.Width() - 20 - 20 * k, 10, 0);
}

void FrameDrawer::drawMenuAnimations() {
  Display& display = display_;
  const GameState& s = game_.State();
  const std::int32_t t = s.MenuTick;
  const int ws = display.SurfaceWidth();
  const int hs = display.SurfaceHeight();
  const int h = game_.Height();
  display.DrawImageRotate(game_.Menulist().Find("m1"), ws / 2, hs / 2, 300, 57, 0, 0.5, 0.5, 2 * t);
  display.DrawImageWave(game_.Menulist().Find("m5"), (ws - 140) / 2, (hs - 140) / 2, 140, 140, 0,
                        40, 200, 8 * t);
  display.DrawImageRotate(game_.Menulist().Find("m6"), ws / 2, hs / 2, 200, 70, 0, 0.5, 0.5,
                          -6 * t);
  // The three captions glow in turn, from "m3" down to "m4".
  const auto glow = [&](int phase) {
    return static_cast<int>(126.0 * 2.0 * CosineTable(6 * t + phase));
  };
  display.DrawImageAdd(game_.Menulist().Find("m3"), Rect{60, h - 220, 160, 33}, 0, glow(128));
  display.DrawImageAdd(game_.Menulist().Find("m2"), Rect{120, h - 180, 135, 30}, 0, glow(85));
  display.DrawImageAdd(game_.Menulist().Find("m4"), Rect{180, h - 140, 163, 30}, 0, glow(42));
}

}  // namespace tessaril
