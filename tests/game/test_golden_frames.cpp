// Golden frames: every screen of the game as the draw calls it makes, compared with the files
// under tests/data/frames/. A change to any of them is meant or it is a fault; the diff says
// which call moved.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string_view>

#include "tests/game/support/GoldenFrames.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/LanguageForTest.h"

namespace tessaril::testing {
namespace {

// Five records, one name in Windows-1251 ("Аня"), so the table is full and shows Cyrillic.
constexpr const char* kRecords =
    "Ann\r\n900\r\n\xC0\xED\xFF\r\n700\r\nBob\r\n500\r\nCid\r\n300\r\nDee\r\n100\r\n";

std::string Section(const std::string& title, const RecordingDisplay& display) {
  return "# " + title + "\n" + Describe(display.lastFrame);
}

// A level of every brick kind, so animated, still, keyed and armoured pictures all show.
void WriteMixedLevel(TestGame& g, int number) {
  g.WriteLevel(number, {{0, 0, 1},
                        {1, 0, 2},
                        {2, 0, 3},
                        {3, 0, 4},
                        {4, 0, 5},
                        {5, 0, 6},
                        {6, 0, 7},
                        {7, 0, 8},
                        {8, 0, 9},
                        {2, 3, 2}});
}

// The two guns the laser bonus puts on the paddle's ends.
void ArmLaser(TestGame& g) {
  g.S().LaserArmed = true;
  for (int role = 1; role <= 2; ++role) {
    auto& gun = g.form.Game().Spawn<TPulSprite>();
    gun.Image = &g.form.Game().ImageList().Find("b13");
    gun.Width = gun.Image->Width();
    gun.Height = gun.Image->Height();
    gun.Role = role;
    gun.SetZ(5);
  }
}

// A game started from the menu on a mixed level, one frame in.
void StartPlaying(TestGame& g) {
  g.WriteRecords(kRecords);
  g.form.Button6Click();
  WriteMixedLevel(g, 1);
  g.form.DXDrawMouseMove(400);
  g.form.DXDrawMouseDown();
  g.Frame();
}

TEST(GoldenFrames, LoadingWindow) {
  TestGame g;
  const FakeLoadingWindow& w = g.fake.loadingWindow;
  std::ostringstream text;
  text << "Show title " << w.titleWidth << "x" << w.titleHeight << "\n";
  for (const int value : w.progress) text << "Progress " << value << " of 50\n";
  text << "Closes " << w.closes << "\n";
  EXPECT_TRUE(MatchesGoldenFrame("loading", text.str()));
}

// Screens with words, drawn the same for the Russian frames and for another language's.
std::string MenuScreen() {
  TestGame g;
  g.WriteRecords(kRecords);
  g.form.Button6Click();
  std::string text;
  for (const std::int32_t tick : {1, 21, 128, 999999, -1000000}) {
    g.S().MenuTick = tick;
    g.Frame();
    text += Section("MenuTick " + std::to_string(tick) + ", next " + std::to_string(g.S().MenuTick),
                    g.fake.display);
  }
  return text;
}

std::string LevelIntroScreen() {
  TestGame g;
  StartPlaying(g);
  g.S().BricksCleared = g.S().LevelGoal;
  WriteMixedLevel(g, 2);
  g.Frame();
  g.Frame();
  return Section("level 2", g.fake.display);
}

std::string PauseScreen() {
  TestGame g;
  StartPlaying(g);
  g.form.FormKeyPress("p");
  g.Pass();
  g.Pass();
  std::ostringstream text;
  text << Section("the last frame before the pause", g.fake.display);
  text << "# shown while paused\n";
  for (const bool panel : g.fake.display.stills) text << "Still panel " << panel << "\n";
  text << "Panel1Visible " << g.form.Game().Panel1Visible() << "\n";
  return text.str();
}

std::string SecretIntroScreen() {
  TestGame g;
  g.WriteLevel(100, {{3, 2, 7}, {4, 2, 7}, {5, 2, 3}});
  g.form.FormKeyPress("-");
  g.Frame();
  return Section("secret level", g.fake.display);
}

TEST(GoldenFrames, MenuWithRecordsAtSeveralTicksAndTheWrap) {
  EXPECT_TRUE(MatchesGoldenFrame("menu", MenuScreen()));
}

TEST(GoldenFrames, LevelIntro) {
  TestGame g;
  StartPlaying(g);
  g.S().BricksCleared = g.S().LevelGoal;  // the next ball step completes level 1
  WriteMixedLevel(g, 2);
  g.Frame();
  ASSERT_EQ(g.S().GameMode, ModeIntro);
  g.Frame();
  EXPECT_TRUE(MatchesGoldenFrame("level-intro", Section("level 2", g.fake.display)));
}

TEST(GoldenFrames, InPlayWithBallsSparksBonusLaserAndBullets) {
  TestGame g;
  StartPlaying(g);
  g.S().GameMode = ModeInPlay;
  g.S().Score = 1234;
  g.AddBall(300, 300, 0.5);
  g.S().BallCount = 2;
  g.AddBonus(420, 200, 10);
  for (int i = 0; i < 3; ++i) {
    g.S().SparkAge[i] = 1 + 20 * i;
    g.S().SparkX[i] = 200 + 7 * i;
    g.S().SparkY[i] = 250 + 3 * i;
  }
  ArmLaser(g);
  g.S().ShotReady = true;
  g.form.DXDrawMouseDown();  // a volley of two bullets
  g.Frames(3);
  EXPECT_TRUE(MatchesGoldenFrame("in-play", Section("in play", g.fake.display)));
}

// "0" in play: the cheat notice at the top, in black, over the level and beside the score. The
// menu is drawn first, as in the game, so the notice has the size the menu's texts leave.
TEST(GoldenFrames, CheatNoticeInPlay) {
  TestGame g;
  g.Frame();
  StartPlaying(g);
  g.form.FormKeyPress("0");
  g.Frame();
  ASSERT_TRUE(g.S().CheatUsed);
  EXPECT_TRUE(MatchesGoldenFrame("cheats", Section("in play with cheats on", g.fake.display)));
}

TEST(GoldenFrames, DebugOverlayInPlayAndOnTheMenu) {
  TestGame g;
  StartPlaying(g);
  g.S().DebugOverlay = true;
  g.Frame();
  std::string text = Section("in play", g.fake.display);
  g.form.FormKeyDown(kKeyEscape, false);
  g.Frame();
  g.Frame();
  text += Section("menu", g.fake.display);
  EXPECT_TRUE(MatchesGoldenFrame("debug-overlay", text));
}

TEST(GoldenFrames, PausePanel) { EXPECT_TRUE(MatchesGoldenFrame("pause", PauseScreen())); }

TEST(GoldenFrames, GameOverWithTheClearingPass) {
  TestGame g;
  StartPlaying(g);
  g.S().GameMode = ModeInPlay;
  g.S().Lives = 0;
  for (TsharSprite* ball : g.Live<TsharSprite>()) ball->Y = 700;
  g.Frame();
  std::ostringstream text;
  text << Section("the frame the last ball is lost", g.fake.display);
  text << "# after it: GameMode " << g.S().GameMode << ", sprites "
       << g.form.Game().Sprites().SpriteCount() << ", record dialogs " << g.fake.recordDialog.runs
       << "\n";
  EXPECT_TRUE(MatchesGoldenFrame("game-over", text.str()));
}

TEST(GoldenFrames, SecretLevelIntro) {
  EXPECT_TRUE(MatchesGoldenFrame("secret-intro", SecretIntroScreen()));
}

// M in play: the music's notice at the top centre, white over its black shadow.
TEST(GoldenFrames, MusicNoticeInPlay) {
  TestGame g;
  StartPlaying(g);
  g.form.FormKeyDown(kKeyM, false);
  g.Frame();
  ASSERT_FALSE(g.form.Settings().Music);
  EXPECT_TRUE(MatchesGoldenFrame("music-notice", Section("in play, music off", g.fake.display)));
}

// ---- the screens with words, in English, and in Russian again under a Russian locale ----

const std::filesystem::path kPoFolder =
    std::filesystem::path(TESSARIL_FRAMES_DIR) / ".." / ".." / ".." / "po";

struct WordsScreen {
  const char* name;  // the Russian frame's; the English one is "en-" and this
  std::string (*draw)();
};
constexpr WordsScreen kWordsScreens[] = {{"menu", MenuScreen},
                                         {"level-intro", LevelIntroScreen},
                                         {"pause", PauseScreen},
                                         {"secret-intro", SecretIntroScreen}};

TEST(GoldenFrames, ScreensWithWordsInEnglish) {
  const LanguageForTest english(kPoFolder, Language::English);
  for (const WordsScreen& screen : kWordsScreens)
    EXPECT_TRUE(MatchesGoldenFrame(std::string("en-") + screen.name, screen.draw()));
}

// A Russian locale, or the C locale, chooses the game's own texts: the Russian frames exactly.
TEST(GoldenFrames, ScreensWithWordsUnderARussianOrTheCLocaleAreTheRussianOnes) {
  for (const char* locale : {"ru_RU.UTF-8", "C"}) {
    const Environment environment = [&](const char* name) -> const char* {
      return std::string_view(name) == "LANG" ? locale : nullptr;
    };
    const Language language = ChooseLanguage("auto", "", environment, {"en"});
    ASSERT_EQ(language.code, "ru") << locale;
    const LanguageForTest chosen(kPoFolder, language, TerminalTakesTranslations(environment));
    for (const WordsScreen& screen : kWordsScreens)
      EXPECT_TRUE(MatchesGoldenFrame(screen.name, screen.draw())) << locale;
  }
}

}  // namespace
}  // namespace tessaril::testing
