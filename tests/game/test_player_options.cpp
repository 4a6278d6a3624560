// The player's options in the game: M and S turn the music and the effects on or off wherever
// the game is, say so at the top of the playfield and are kept at once; the record dialog takes
// them as letters; losing the focus pauses when the player wants it; Alt+Enter keeps the mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "formats/Utf8.h"
#include "tests/game/support/Events.h"
#include "tests/game/support/TestGame.h"

namespace tessaril::testing {
namespace {

namespace fs = std::filesystem;

// A game with a music track, started on the player's settings with the fake store and levels.
struct OptionsGame : TestGame {
  explicit OptionsGame(const formats::PlayerSettings& settings = {}) : TestGame(false) {
    fs::create_directories(folder.Path() / "music");
    std::ofstream(folder.Path() / "music" / "music.mp3") << "x";
    form.UsePlayerSettings(settings, &fake.settingsStore, &fake.soundLevels);
    form.Start();
    WriteLevel(1, {{0, 0, 1}, {5, 2, 1}});
  }
  void Press(int key, bool alt = false) {
    InputEvent e = Key(key);
    e.Alt = alt;
    form.DispatchEvent(e);
  }
  bool Paused() const { return !form.Game().DXTimer().Enabled(); }
  // The notice drawn in the last frame: its white text, centred, below the score.
  ::testing::AssertionResult ShowsNotice(const std::string& text) {
    const std::vector<DrawCall> calls = fake.display.Find("Text", text);
    const int width = RecordingDisplay::kTextAdvance * static_cast<int>(formats::Utf8Length(text));
    for (const DrawCall& c : calls)
      if (c.X == (800 - width) / 2 && c.Y == 40 && c.Font.Colour == 0xFFFFFF)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "no centred \"" << text << "\" among the " << calls.size() << " drawn so";
  }
};

enum class Where { Menu, InPlay, Paused };

const char* Name(Where w) {
  return w == Where::Menu ? "on the menu" : w == Where::InPlay ? "in play" : "paused";
}

void GoTo(OptionsGame& g, Where where) {
  g.Pass();
  if (where != Where::Menu) {
    g.form.DispatchEvent(Click());
    g.Pass();
    ASSERT_EQ(g.S().GameMode, ModeInPlay);
  }
  if (where == Where::Paused) g.form.DispatchEvent(Typed("p"));
  ASSERT_EQ(g.Paused(), where == Where::Paused);
}

// Runs a frame, first resuming a paused game: no frame runs while paused.
void NextFrame(OptionsGame& g) {
  if (g.Paused()) g.form.DispatchEvent(Typed("p"));
  g.Pass();
}

TEST(PlayerOptions, MAndSTurnTheSoundsOffAndOnAnywhereAndAreKeptAtOnce) {
  for (const Where where : {Where::Menu, Where::InPlay, Where::Paused}) {
    SCOPED_TRACE(Name(where));
    OptionsGame g;
    GoTo(g, where);
    const FakeSettingsStore& store = g.fake.settingsStore;
    ASSERT_EQ(store.saves, 0);

    g.Press(kKeyM);
    EXPECT_FALSE(g.form.Settings().Music);
    ASSERT_TRUE(store.saved.has_value());
    EXPECT_FALSE(store.saved->Music);
    EXPECT_TRUE(store.saved->Effects);
    EXPECT_FALSE(g.fake.soundLevels.musicOn);
    EXPECT_FALSE(g.fake.music.playing);
    NextFrame(g);
    EXPECT_TRUE(g.ShowsNotice("МУЗЫКА: ВЫКЛ"));
    EXPECT_FALSE(g.fake.music.playing) << "the game's own rules must not start it again";
    EXPECT_TRUE(g.S().MusicOn) << "the rules' own state stays theirs";

    g.Press(kKeyS);
    EXPECT_FALSE(g.form.Settings().Effects);
    EXPECT_FALSE(store.saved->Effects);
    EXPECT_FALSE(store.saved->Music);
    EXPECT_FALSE(g.fake.soundLevels.effectsOn);
    g.form.Game().PlaySound("snd");
    EXPECT_EQ(g.fake.audio.Count("snd"), 0);
    NextFrame(g);
    EXPECT_TRUE(g.ShowsNotice("ЗВУКИ: ВЫКЛ"));

    g.Press(kKeyM);
    g.Press(kKeyS);
    EXPECT_TRUE(store.saved->Music);
    EXPECT_TRUE(store.saved->Effects);
    EXPECT_EQ(store.saves, 4);
    EXPECT_TRUE(g.fake.music.playing);
    g.form.Game().PlaySound("snd");
    EXPECT_EQ(g.fake.audio.Count("snd"), 1);
    g.Pass();
    EXPECT_TRUE(g.ShowsNotice("ЗВУКИ: ВКЛ"));
  }
}

TEST(PlayerOptions, TheNoticeShowsForOneAndAHalfSecondsOfFrames) {
  OptionsGame g;
  GoTo(g, Where::InPlay);
  g.Press(kKeyM);
  g.Frames(149, 10);
  EXPECT_TRUE(g.ShowsNotice("МУЗЫКА: ВЫКЛ"));
  g.Frame(10);
  EXPECT_TRUE(g.ShowsNotice("МУЗЫКА: ВЫКЛ"));  // the frame that starts at 1490 ms
  g.Frame(10);
  EXPECT_TRUE(g.fake.display.Find("Text", "МУЗЫКА: ВЫКЛ").empty());
  g.Press(kKeyM);
  g.Press(kKeyM);  // a newer notice takes the place of the one showing
  g.Frame(10);
  EXPECT_TRUE(g.ShowsNotice("МУЗЫКА: ВЫКЛ"));
  EXPECT_TRUE(g.fake.display.Find("Text", "МУЗЫКА: ВКЛ").empty());
}

// The switch is a gate on top of the game's rules: pausing, resuming and the record entry go
// on as they did, and the music plays only where the rules and the player both want it.
TEST(PlayerOptions, PauseAndTheRecordEntryKeepTheirRulesUnderTheMusicSwitch) {
  OptionsGame g;
  GoTo(g, Where::InPlay);
  g.Press(kKeyM);
  g.form.DispatchEvent(Typed("p"));
  g.form.DispatchEvent(Typed("p"));
  EXPECT_FALSE(g.fake.music.playing) << "resuming does not start music that is off";
  g.form.DispatchEvent(Typed("p"));
  g.Press(kKeyM);
  EXPECT_FALSE(g.fake.music.playing) << "paused, the rules have the music stopped";
  g.form.DispatchEvent(Typed("p"));
  EXPECT_TRUE(g.fake.music.playing);

  g.Press(kKeyM);
  g.S().Score = 50;
  g.form.ShowRecordEntry();
  EXPECT_FALSE(g.fake.music.playing) << "OK in the record dialog does not start it either";
  g.Press(kKeyM);
  EXPECT_TRUE(g.fake.music.playing);
}

TEST(PlayerOptions, TheRecordDialogTakesMAndSAsLettersOfTheName) {
  formats::PlayerSettings settings;
  settings.PauseOnFocusLoss = true;
  OptionsGame g(settings);
  GoTo(g, Where::InPlay);
  g.S().Score = 50;
  bool playingInDialog = true;
  g.fake.recordDialog.script = [&](TForm2& f) {
    // Each key comes to the game as its key and as the character it types.
    for (const char* letter : {"m", "s"}) {
      g.Press(letter[0] == 'm' ? kKeyM : kKeyS);
      f.Edit1KeyPress(letter);
    }
    g.form.DispatchEvent(FocusLost());  // the dialog's own window took the focus
    playingInDialog = g.fake.music.playing;
    EXPECT_TRUE(g.Paused());
    f.Button1Click();
  };
  g.form.ShowRecordEntry();
  EXPECT_EQ(g.form.Game().Form2().Edit1, "ms");
  EXPECT_FALSE(playingInDialog);
  EXPECT_TRUE(g.form.Settings().Music);
  EXPECT_TRUE(g.form.Settings().Effects);
  EXPECT_EQ(g.fake.settingsStore.saves, 0);
  EXPECT_TRUE(g.fake.music.playing);
}

TEST(PlayerOptions, LosingTheFocusPausesAGameInPlayOnlyWhenThePlayerWantsIt) {
  struct Case {
    bool pauseOnFocusLoss;
    Where where;
    bool demo;
    bool pausedAfter;
  };
  const Case cases[] = {
      {false, Where::InPlay, false, false}, {true, Where::InPlay, false, true},
      {true, Where::Menu, false, false},    {true, Where::Paused, false, true},
      {true, Where::InPlay, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pause on focus loss " << c.pauseOnFocusLoss << ", "
                                      << Name(c.where) << (c.demo ? ", demo" : ""));
    formats::PlayerSettings settings;
    settings.PauseOnFocusLoss = c.pauseOnFocusLoss;
    OptionsGame g(settings);
    if (c.demo) {
      g.form.StartDemo(3);
      g.form.DXDrawMouseDown();
    } else {
      GoTo(g, c.where);
    }
    g.form.DispatchEvent(FocusLost());
    EXPECT_EQ(g.Paused(), c.pausedAfter);
    g.Pass();
    g.Pass();
    EXPECT_EQ(g.form.Game().Panel1Visible(),
              c.pausedAfter);  // the pause panel, as the p key shows it
    EXPECT_EQ(g.fake.music.playing, !c.pausedAfter);
    EXPECT_EQ(g.fake.settingsStore.saves, 0);
  }
}

TEST(PlayerOptions, StartLevelsRumbleAndTheDisplayModeFollowTheSettings) {
  formats::PlayerSettings settings;
  settings.MusicVolume = 30;
  settings.EffectsVolume = 70;
  settings.Effects = false;
  settings.Rumble = false;
  OptionsGame g(settings);
  EXPECT_EQ(g.fake.soundLevels.musicVolume, 30);
  EXPECT_TRUE(g.fake.soundLevels.musicOn);
  EXPECT_EQ(g.fake.soundLevels.effectsVolume, 70);
  EXPECT_FALSE(g.fake.soundLevels.effectsOn);
  g.form.Game().StartEffect("eff1");
  EXPECT_EQ(g.fake.forceFeedback.pulses, 0);
  g.form.Game().Options().Unkept().Rumble = true;
  g.form.Game().StartEffect("eff1");
  EXPECT_EQ(g.fake.forceFeedback.pulses, 1);

  ASSERT_TRUE(g.fake.display.fullScreen);
  g.Press(kKeyEnter, /*alt=*/true);
  EXPECT_FALSE(g.fake.display.fullScreen);
  ASSERT_TRUE(g.fake.settingsStore.saved.has_value());
  EXPECT_FALSE(g.fake.settingsStore.saved->Fullscreen);
  g.Press(kKeyEnter, /*alt=*/true);
  EXPECT_TRUE(g.fake.settingsStore.saved->Fullscreen);
  EXPECT_EQ(g.fake.settingsStore.saves, 2);
}

TEST(PlayerOptions, SettingsThatCannotBeKeptAreSaidOnceAndTriedAgainAtTheEnd) {
  OptionsGame g;
  g.fake.settingsStore.failWith = "Cannot write '/x/tessaril.conf': Permission denied";
  ::testing::internal::CaptureStderr();
  g.Press(kKeyM);
  g.Press(kKeyS);
  g.Press(kKeyM);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "tessaril: Cannot write '/x/tessaril.conf': Permission denied; the settings hold for "
            "this run only\n");
  EXPECT_EQ(g.fake.settingsStore.saves, 3);
  EXPECT_FALSE(g.form.Settings().Effects);  // the game goes on with them

  g.fake.settingsStore.failWith.clear();
  g.form.Close();
  g.form.Run();
  EXPECT_EQ(g.fake.settingsStore.saves, 4);
  ASSERT_TRUE(g.fake.settingsStore.saved.has_value());
  EXPECT_FALSE(g.fake.settingsStore.saved->Effects);
  EXPECT_TRUE(g.fake.settingsStore.saved->Music);

  OptionsGame unchanged;
  unchanged.form.Close();
  unchanged.form.Run();
  EXPECT_EQ(unchanged.fake.settingsStore.saves, 0) << "nothing changed, nothing written";
}

}  // namespace
}  // namespace tessaril::testing

namespace tessaril::testing {
namespace {

// F11 is Alt+Enter's second key: the same switch, kept the same way.
TEST(PlayerOptions, F11SwitchesTheDisplayAndKeepsTheChoiceAsAltEnterDoes) {
  OptionsGame g;
  ASSERT_TRUE(g.fake.display.fullScreen);
  g.Press(kKeyF11);
  EXPECT_FALSE(g.fake.display.fullScreen);
  ASSERT_TRUE(g.fake.settingsStore.saved.has_value());
  EXPECT_FALSE(g.fake.settingsStore.saved->Fullscreen);
  g.Press(kKeyEnter, /*alt=*/true);
  EXPECT_TRUE(g.fake.display.fullScreen);
  g.Press(kKeyF11);
  EXPECT_FALSE(g.fake.display.fullScreen);
  EXPECT_FALSE(g.fake.settingsStore.saved->Fullscreen);
  EXPECT_EQ(g.fake.settingsStore.saves, 3);
}

}  // namespace
}  // namespace tessaril::testing
