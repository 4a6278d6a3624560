// The command line, the demo's player, and a first level from a file.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <utility>

#include "game/shell/Options.h"
#include "tests/game/support/Events.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempFolder.h"

namespace tessaril::testing {
namespace {

TEST(Options, ReadTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    bool demo, windowed, help, version;
    std::string level, error;
  };
  const std::vector<Case> cases = {
      {{}, false, false, false, false, "", ""},
      {{"--demo", "--windowed"}, true, true, false, false, "", ""},
      {{"--level", "my level.lev"}, false, false, false, false, "my level.lev", ""},
      {{"--level=a.lev", "--help"}, false, false, true, false, "a.lev", ""},
      {{"--version"}, false, false, false, true, "", ""},
      // Every option that takes a value says the same when it has none.
      {{"--level"}, false, false, false, false, "", "--level needs a value"},
      {{"--level="}, false, false, false, false, "", "--level needs a value"},
      {{"--level", ""}, false, false, false, false, "", "--level needs a value"},
      {{"--replay"}, false, false, false, false, "", "--replay needs a value"},
      {{"--replay="}, false, false, false, false, "", "--replay needs a value"},
      {{"--levels=a.lev"}, false, false, false, false, "", "unknown option '--levels=a.lev'"},
      {{"--fast"}, false, false, false, false, "", "unknown option '--fast'"},
      // The launchers' own option went with them.
      {{"--show-error", "x"}, false, false, false, false, "", "unknown option '--show-error'"},
  };
  for (const Case& c : cases) {
    const Options o = ParseOptions(c.args);
    EXPECT_EQ(o.Demo, c.demo);
    EXPECT_EQ(o.Windowed, c.windowed);
    EXPECT_EQ(o.Help, c.help);
    EXPECT_EQ(o.Version, c.version);
    EXPECT_EQ(o.FirstLevel.value_or("").string(), c.level);
    EXPECT_EQ(o.Error, c.error);
  }
}

// What ends the program before any window opens, checked on real files: a level file that
// cannot be read is named with the reason instead of giving way to the shipped levels.
TEST(Options, AnswersWithoutPlaying) {
  TESSARIL_NEEDS(NamedPipe);
  TempFolder folder;
  const std::filesystem::path dir = folder.Path();
  std::ofstream(dir / "empty.lev").close();
  std::ofstream(dir / "one.lev") << "1\r\n0\r\n0\r\n1\r\n";
  std::filesystem::create_directory(dir / "folder.lev");
  ASSERT_TRUE(MakeNamedPipe(dir / "pipe.lev"));
  const std::string cannotRead = "tessaril: cannot read the level file '" + dir.string() + "/";
  struct Case {
    std::vector<std::string> args;
    std::optional<int> code;  // nullopt: the game is played
    std::string out, err;
  };
  const std::vector<Case> cases = {
      {{}, std::nullopt, "", ""},
      {{"--level", (dir / "empty.lev").string()}, std::nullopt, "", ""},
      {{"--demo", "--level=" + (dir / "one.lev").string()}, std::nullopt, "", ""},
      {{"--level", (dir / "none.lev").string()},
       2,
       "",
       cannotRead + "none.lev': No such file or directory\n"},
      {{"--level", (dir / "folder.lev").string()},
       2,
       "",
       cannotRead + "folder.lev': Is a directory\n"},
      {{"--level", (dir / "pipe.lev").string()},
       2,
       "",
       cannotRead + "pipe.lev': not a regular file\n"},
      {{"--help", "--level", "none.lev"}, 0, UsageText(), ""},
      {{"--version"}, 0, "Tessaril 2.1\n", ""},
      {{"--fast"}, 2, "", "tessaril: unknown option '--fast'\n" + UsageText()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const std::optional<Answer> answer = AnswerWithoutPlaying(ParseOptions(c.args));
    ASSERT_EQ(answer.has_value(), c.code.has_value());
    if (!answer) continue;
    EXPECT_EQ(answer->ExitCode, *c.code);
    EXPECT_EQ(answer->Out, c.out);
    EXPECT_EQ(answer->Err, c.err);
  }
}

TEST(Options, HelpSaysWhereTheGameKeepsItsFiles) {
  const std::string usage = UsageText();
#ifdef _WIN32
  const char* const texts[] = {
      "from the folder the program is", "%APPDATA%\\Tessaril", "portable", "levels\\lev1.lev",
      "FILE is named from the",         "tessaril.conf"};
#else
  const char* const texts[] = {"from its data folder", "$XDG_DATA_HOME/tessaril",
                               "~/.local/share/tessaril", "levels/lev1.lev",
                               "named from the current folder"};
#endif
  for (const char* text : texts) EXPECT_NE(usage.find(text), std::string::npos) << text;
}

// Runs the main loop for the given game time, one pass a frame.
void Play(TestGame& g, int ms, int frameMs = 16) {
  for (int t = 0; t < ms; t += frameMs) g.Pass(frameMs);
}

TEST(Demo, PlaysAWholeGameByItselfAndTheMouseAloneDoesNotStopIt) {
  TestGame g;
  for (int level = 1; level <= 3; ++level)
    g.WriteLevel(level, {{0, 0, 1}, {4, 1, 2}, {8, 2, 6}, {12, 0, 1}});
  g.form.StartDemo(7);
  Play(g, 3000);
  ASSERT_NE(g.S().GameMode, ModeMenu);  // it started a game by itself
  InputEvent move;
  move.Type = EventType::MouseMove;
  move.X = 0;
  double lowestPaddleX = 800, highestPaddleX = 0;
  for (int t = 0; t < 60000; t += 16) {
    g.fake.events.queue.push_back(move);
    g.Pass(16);
    lowestPaddleX = std::min(lowestPaddleX, g.S().PaddleX);
    highestPaddleX = std::max(highestPaddleX, g.S().PaddleX);
  }
  EXPECT_TRUE(g.form.DemoRunning());
  EXPECT_GT(highestPaddleX - lowestPaddleX, 200);  // it moves to the balls, not to the mouse
  EXPECT_GT(g.S().LevelNo + g.S().Score, 1);       // it scored or cleared a level
}

TEST(Demo, AKeyAClickOrTheControllersAHandsTheGameToThePlayer) {
  InputEvent text;
  text.Type = EventType::TextInput;
  text.Text = "x";
  const std::pair<const char*, InputEvent> cases[] = {
      {"a click", Click()},
      {"a key", Key(0)},
      {"a typed character", text},
      {"the controller's A", Button(ControllerButton::South)},
  };
  for (const auto& [name, e] : cases) {
    SCOPED_TRACE(name);
    TestGame g;
    g.WriteLevel(1, {{0, 0, 1}});
    g.form.StartDemo(1);
    Play(g, 2000);
    g.fake.events.queue.push_back(e);
    const std::int32_t mode = g.S().GameMode;
    g.Pass();
    EXPECT_FALSE(g.form.DemoRunning());
    EXPECT_EQ(g.S().GameMode, mode);  // taking over does nothing else
    InputEvent move;
    move.Type = EventType::MouseMove;
    move.X = 800;
    g.fake.events.queue.push_back(move);
    g.Pass();
    EXPECT_EQ(g.S().PaddleX, 800 - kPaddleWidths[g.S().PaddleSize - 1]);
  }
}

// Taking the game over is all that the key, click or button does: no shot, no launch, no
// pause, no leaving, and no steering, the arrows' included, until the player's next act. A key
// let go takes nothing over.
TEST(Demo, TakingTheGameOverDoesNothingElse) {
  const std::pair<const char*, InputEvent> takeOvers[] = {
      {"a click", Click()},
      {"the space bar", Key(kKeySpace)},
      {"Esc", Key(kKeyEscape)},
      {"p", Typed("p")},
      {"the left arrow", Key(kKeyLeft)},
      {"the right arrow", Key(kKeyRight)},
      {"the controller's A", Button(ControllerButton::South)},
      {"the controller's Start", Button(ControllerButton::Start)},
      {"the controller's Back", Button(ControllerButton::Back)},
      {"the d-pad", Button(ControllerButton::DpadLeft)},
  };
  for (const bool held : {false, true}) {
    for (const auto& [name, e] : takeOvers) {
      SCOPED_TRACE(::testing::Message() << name << (held ? ", a ball held" : ", the laser ready"));
      TestGame g;
      g.WriteLevel(1, {{0, 0, 1}, {12, 0, 1}});
      g.form.StartDemo(1);
      Play(g, 2000);
      g.fake.events.queue.push_back(Key(kKeyRightReleased));
      g.Pass();
      ASSERT_TRUE(g.form.DemoRunning()) << "a key let go";
      g.S().GameMode = held ? ModeHeld : ModeInPlay;
      g.S().Lives = 2;
      g.S().LaserArmed = true;
      g.S().ShotReady = true;
      const double paddleX = g.S().PaddleX;
      const int shots = g.fake.audio.Count("las");
      g.fake.events.queue.push_back(e);
      g.Pass();
      EXPECT_FALSE(g.form.DemoRunning());
      EXPECT_EQ(g.S().GameMode, held ? ModeHeld : ModeInPlay);
      EXPECT_EQ(g.S().Lives, 2);
      EXPECT_FALSE(g.form.Closed());
      EXPECT_TRUE(g.form.Game().DXTimer().Enabled()) << "paused";
      EXPECT_EQ(g.fake.audio.Count("las"), shots) << "fired";
      for (int i = 0; i < 20; ++i) g.Pass();
      EXPECT_EQ(g.S().PaddleX, paddleX) << "steered";
    }
  }
}

// Five players' records, all beaten by any fair game.
const std::string kPlayersRecords =
    "Ann\r\n100\r\nBob\r\n80\r\nCid\r\n60\r\nDan\r\n40\r\nEve\r\n20\r\n";

// A game not yet started, started with the demo as the program does; left running until the
// demo has started a game on a small level by itself.
void StartDemoGame(TestGame& g) {
  g.WriteRecords(kPlayersRecords);
  g.WriteLevel(1, {{0, 2, 1}, {4, 2, 1}, {8, 2, 1}});
  g.form.StartDemo(11);
  g.form.Start();
  ASSERT_EQ(g.S().RecordScores[4], 20);
  Play(g, 3000);
  ASSERT_TRUE(g.form.DemoRunning());
  ASSERT_NE(g.S().GameMode, ModeMenu);
}

// The game in play loses its last ball with this score; passes until the menu is back.
void EndGameWith(TestGame& g, std::int32_t score) {
  g.S().Score = score;
  g.S().Lives = 0;
  g.S().LifeLost = true;
  for (int i = 0; i < 5 && g.S().GameMode != ModeMenu; ++i) g.Pass(16);
  ASSERT_EQ(g.S().GameMode, ModeMenu);
  ASSERT_EQ(g.S().Lives, -1);
}

// An attract mode must never change the player's table: a game the demo played, even one taken
// over by the player part way, ends without a record entry and leaves the file as it was. The
// player's next game from the menu is the player's own and enters the table as usual.
TEST(Demo, ItsGamesNeverEnterTheRecords) {
  for (const bool takenOver : {false, true}) {
    SCOPED_TRACE(takenOver ? "taken over by the player" : "the demo alone");
    TestGame g(false);
    StartDemoGame(g);
    if (takenOver) {
      g.fake.events.queue.push_back(Click());
      g.Pass(16);
      ASSERT_FALSE(g.form.DemoRunning());
    }
    EndGameWith(g, 3597);
    Play(g, 500);
    EXPECT_EQ(g.fake.recordDialog.runs, 0);
    EXPECT_EQ(g.ReadFile("rec.zlv"), kPlayersRecords);
    EXPECT_EQ(g.S().RecordScores[4], 20);
    if (!takenOver) continue;

    g.fake.events.queue.push_back(Click());
    g.Pass(16);
    ASSERT_EQ(g.S().GameMode, ModeInPlay);
    ASSERT_EQ(g.S().Score, 0);
    EndGameWith(g, 50);
    EXPECT_EQ(g.fake.recordDialog.runs, 1);
    EXPECT_EQ(g.S().RecordNames[3], "PLAYER");
    EXPECT_EQ(g.S().RecordScores[3], 50);
  }
}

TEST(FirstLevel, AFileTakesTheFirstLevelsPlaceThenTheGameGoesOnWithLevelTwo) {
  TestGame g;
  g.WriteLevel(1, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}});
  g.WriteLevel(2, {{5, 5, 2}});
  const std::filesystem::path own = g.folder.Path() / "elsewhere" / "my level.lev";
  std::filesystem::create_directories(own.parent_path());
  std::filesystem::copy_file(g.folder.Path() / "levels" / "lev2.lev", own);
  std::filesystem::remove(g.folder.Path() / "levels" / "lev2.lev");
  g.WriteLevel(2, {{7, 7, 6}, {8, 7, 6}});
  g.form.SetFirstLevelFile(own);
  g.form.StartFirstLevel();
  EXPECT_EQ(g.S().GameMode, ModeIntro);
  EXPECT_EQ(g.S().LevelNo, 1);
  ASSERT_EQ(g.Live<TMonoSprite>().size(), 1u);
  EXPECT_EQ(g.Live<TMonoSprite>()[0]->Kind, 2);

  g.form.DXDrawMouseDown();
  g.S().BricksCleared = g.S().LevelGoal;
  g.Frame();
  EXPECT_EQ(g.S().LevelNo, 2);
  g.Frame();
  EXPECT_EQ(g.Live<TMonoSprite>().size(), 2u);  // levels/lev2.lev
}

}  // namespace
}  // namespace tessaril::testing
