// Start-up, the loading step, timers, music and the display switch.
#include <gtest/gtest.h>

#include <fstream>

#include "game/assets/LoadingWindow.h"
#include "game/assets/PicturePrefetch.h"
#include "tests/game/support/TestGame.h"

namespace tessaril::testing {
namespace {

namespace fs = std::filesystem;

// Runs the game form against fake platform services and checks what it leaves in the state, the
// sprites and the fakes. A default TestGame has already started; TestGame(false) leaves Start to
// the test, so that files can be added, removed or made to fail first. Timer tests set the fake
// clock, and the timers act on it in the next RunOnePass, so the order is clock, pass, check. The
// picture prefetch and the frame timer are also tested alone, on a temporary folder and on
// hand-fed milliseconds.
void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

TEST(Startup, LoadsOnceAndWaitsOnTheMenu) {
  TestGame g;
  EXPECT_EQ(g.fake.loadingWindow.shows, 1);
  EXPECT_FALSE(g.fake.loadingWindow.open);
  EXPECT_EQ(g.fake.loadingWindow.titleWidth, 320);
  EXPECT_EQ(g.fake.loadingWindow.titleHeight, 150);
  EXPECT_EQ(g.S().GameMode, ModeMenu);
  EXPECT_EQ(g.S().PaddleY, 515.0);  // the window still had its design height
  EXPECT_EQ(g.S().PaddleSize, 3);
  EXPECT_TRUE(g.S().AssetsLoaded);
  // An ASSERT, because SpriteAt(0) below needs the sprite to be there. The two are the backdrop at
  // Z -2, first in the list, and the paddle at Z 2.
  ASSERT_EQ(g.form.Game().Sprites().SpriteCount(), 2);
  auto& backdrop = g.form.Game().Sprites().SpriteAt(0);
  // The pointer form of dynamic_cast gives null for another type, so this checks the sprite's
  // class without throwing.
  EXPECT_NE(dynamic_cast<TBackgroundSprite*>(&backdrop), nullptr);
  EXPECT_EQ(backdrop.Z(), -2);
  EXPECT_FALSE(backdrop.Collisioned);
  TPlayerSprite& paddle = g.Paddle();
  EXPECT_EQ(paddle.Z(), 2);
  EXPECT_TRUE(paddle.PixelCheck);
  EXPECT_EQ(paddle.Y, 515.0);
  // Addresses are compared: the paddle must point at the list's own item, and an equal copy would
  // fail.
  EXPECT_EQ(paddle.Image, &g.form.Game().ImageList().Find("pod1"));
  EXPECT_TRUE(g.fake.display.initialised);
  EXPECT_TRUE(g.fake.display.fullScreen);
  EXPECT_TRUE(g.fake.display.pointerHidden);
  EXPECT_EQ(g.form.Game().Width(), 800);
  EXPECT_EQ(g.form.Game().Height(), 600);
  EXPECT_TRUE(g.form.Game().DXTimer().Enabled());
  EXPECT_EQ(g.fake.display.caption, "Zelvorin 2: Tessaril v.2,1");

  // A later activation reads the records again but loads nothing.
  g.WriteRecords("Ann\r\n70\r\n");
  g.form.FormActivate();
  EXPECT_EQ(g.fake.loadingWindow.shows, 1);
  EXPECT_EQ(g.S().RecordNames[0], "Ann");
  EXPECT_EQ(g.S().RecordScores[0], 70);
}

TEST(Startup, PictureItemsFollowTheCatalogue) {
  TestGame g;
  // Frames 4 and 5 of animated bricks repeat file frames 2 and 1.
  EXPECT_EQ(g.form.Game().ImageList().Find("kirp24").Picture().Pixels,
            g.form.Game().ImageList().Find("kirp22").Picture().Pixels);
  EXPECT_EQ(g.form.Game().ImageList().Find("kirp25").Picture().Pixels,
            g.form.Game().ImageList().Find("kirp21").Picture().Pixels);
  // Without this, a loader that gave every frame the same picture would pass the two checks above.
  EXPECT_NE(g.form.Game().ImageList().Find("kirp23").Picture().Pixels,
            g.form.Game().ImageList().Find("kirp22").Picture().Pixels);
  // Both spellings must lead to the same object, so the lookup ignores case here.
  EXPECT_EQ(&g.form.Game().ImageList().Find("panel1"), &g.form.Game().ImageList().Find("Panel1"));
  EXPECT_EQ(g.form.Game().ImageList().TryFind("kirp12"), nullptr);
}

TEST(Startup, MusicPrefersMp3ThenWavElseSilence) {
  struct Case {
    bool mp3, wav;
    const char* expected;  // nullptr: no music
    bool mp3IsFolder = false;
  };
  // In the last two cases music.mp3 exists as a folder: with a wav beside it the wav plays,
  // without one there is silence.
  for (const Case c :
       {Case{true, true, "music.mp3"}, Case{false, true, "music.wav"}, Case{false, false, nullptr},
        Case{false, true, "music.wav", true}, Case{false, false, nullptr, true}}) {
    // Not started yet, since the track is chosen in Start and the files must be in place by then.
    TestGame g(false);
    if (c.mp3) Touch(g.folder.Path() / "music" / "music.mp3");
    if (c.wav) Touch(g.folder.Path() / "music" / "music.wav");
    // A folder that bears the track's name is not a track.
    if (c.mp3IsFolder) fs::create_directories(g.folder.Path() / "music" / "music.mp3");
    g.form.Start();
    if (c.expected) {
      EXPECT_EQ(g.fake.music.opened.filename(), c.expected);
      EXPECT_TRUE(g.S().MusicOn);
      EXPECT_EQ(g.fake.music.plays, 1);
    } else {
      EXPECT_TRUE(g.fake.music.opened.empty());
      EXPECT_FALSE(g.S().MusicOn);
      // Without a track the player is never addressed.
      g.form.FormKeyPress("p");
      g.form.FormKeyPress("p");
      g.form.mNotify();
      EXPECT_EQ(g.fake.music.plays, 0);
      EXPECT_EQ(g.fake.music.stops, 0);
    }
  }
}

TEST(Startup, MissingPictureFileIsReportedAndEndsTheGame) {
  TestGame g(false);
  // Removed after TestGame has built its folder and before Start reads it, so the failure falls in
  // the loading step.
  fs::remove(g.folder.Path() / "bon" / "7.bmp");
  g.form.Start();
  ASSERT_EQ(g.fake.messages.errors.size(), 1u);
  EXPECT_NE(g.fake.messages.errors[0].find("7.bmp"), std::string::npos);
  EXPECT_TRUE(g.form.Closed());
  EXPECT_EQ(g.form.Run(), 1);
  // The bar stopped where the failure happened.
  EXPECT_EQ(g.fake.loadingWindow.progress.back(), 7);
}

TEST(PicturePrefetch, HandsOverEachPackPictureOnceAsItsFileReads) {
  TempFolder folder;
  WriteMiniAssetPack(folder.Path());
  // This bound lets the whole pack in, so Take must have a picture for every entry on its first
  // call.
  PicturePrefetch prefetch(folder.Path(), PackBudget::kMaxBytes);
  for (const catalogue::PackPicture& picture : catalogue::PackPictures()) {
    SCOPED_TRACE(picture.File);
    const fs::path file = folder.Path() / picture.File;
    const std::optional<Bitmap> ready = prefetch.Take(file);
    ASSERT_TRUE(ready.has_value());
    // Loaded directly from the same file, to give the size and pixels that the prefetched picture
    // must match.
    const Bitmap read = LoadBitmapFile(file);
    EXPECT_EQ(ready->Width, read.Width);
    EXPECT_EQ(ready->Height, read.Height);
    EXPECT_EQ(ready->Pixels, read.Pixels);
    EXPECT_FALSE(prefetch.Take(file).has_value());  // a second reading goes to the file
  }
}

TEST(PicturePrefetch, LeavesBadFilesAndThosePastTheBoundToTheStep) {
  TempFolder folder;
  WriteMiniAssetPack(folder.Path());
  const std::vector<catalogue::PackPicture> pack = catalogue::PackPictures();
  // The stream is a temporary, closed at the end of this statement, so its 13 bytes are written
  // before file_size reads them for the bound.
  std::ofstream(folder.Path() / pack[1].File, std::ios::trunc) << "not a picture";
  fs::remove(folder.Path() / pack[2].File);
  // A bound that the first three files fit in and the fourth passes.
  std::uintmax_t bound =
      fs::file_size(folder.Path() / pack[0].File) + fs::file_size(folder.Path() / pack[1].File);
  // The bound is exactly the first two files' sizes. The deleted third adds nothing, and file_size
  // would throw on it, so the fourth is the first to go past.
  PicturePrefetch prefetch(folder.Path(), bound);
  EXPECT_TRUE(prefetch.Take(folder.Path() / pack[0].File).has_value());
  // The three empty results have different causes: unreadable content, no file, and a file past
  // the bound.
  EXPECT_FALSE(prefetch.Take(folder.Path() / pack[1].File).has_value());
  EXPECT_FALSE(prefetch.Take(folder.Path() / pack[2].File).has_value());
  EXPECT_FALSE(prefetch.Take(folder.Path() / pack[3].File).has_value());
}

TEST(Startup, MusicLoopsOnlyWhileWanted) {
  TestGame g(false);
  Touch(g.folder.Path() / "music" / "music.wav");
  g.form.Start();
  g.form.mNotify();  // the track ended: play again
  // Start played the track once and the end notice played it a second time.
  EXPECT_EQ(g.fake.music.plays, 2);
  g.form.FormKeyPress("p");  // pause stops it first, so its own notification does nothing
  g.form.mNotify();
  EXPECT_EQ(g.fake.music.plays, 2);
  g.form.FormKeyPress("p");
  EXPECT_EQ(g.fake.music.plays, 3);
}

TEST(Timers, HeldBallLaunchesExactlyOnce5000MsAfterTheLastRestart) {
  TestGame g;
  g.WriteLevel(1, {{5, 5, 1}});
  g.form.DXDrawMouseDown();  // new game
  // Set by hand, because the click leaves the game already in play.
  g.S().GameMode = ModeHeld;
  // Restarting here ties the 5000 ms to the clock value read on the next line.
  g.form.Game().RestartTimer2();
  const std::uint64_t start = g.fake.clock.ms;
  g.fake.clock.ms = start + 4999;
  g.form.RunOnePass();
  EXPECT_EQ(g.S().GameMode, ModeHeld);
  g.fake.clock.ms = start + 5000;
  g.form.RunOnePass();
  EXPECT_EQ(g.S().GameMode, ModeInPlay);
  // Off after the launch, so it cannot fire again without a restart.
  EXPECT_FALSE(g.form.Game().Timer2().Enabled());
}

// A restart while the timer runs starts the whole interval again: the launch moves out.
TEST(Timers, ARestartWhileRunningPostponesTheLaunch) {
  TestGame g;
  g.WriteLevel(1, {{5, 5, 1}});
  g.form.DXDrawMouseDown();
  g.S().GameMode = ModeHeld;
  g.form.Game().RestartTimer2();
  const std::uint64_t start = g.fake.clock.ms;
  g.fake.clock.ms = start + 3000;
  g.form.RunOnePass();
  // At 3000 the interval begins anew, so the launch moves from 5000 to 3000 + 5000 = 8000. The old
  // due time and 7999, the last millisecond before the new one, must both still find the ball
  // held.
  g.form.Game().RestartTimer2();
  for (const std::uint64_t at : {start + 5000, start + 7999}) {
    g.fake.clock.ms = at;
    g.form.RunOnePass();
    EXPECT_EQ(g.S().GameMode, ModeHeld) << at - start;
  }
  g.fake.clock.ms = start + 8000;
  g.form.RunOnePass();
  EXPECT_EQ(g.S().GameMode, ModeInPlay);
}

TEST(Timers, IntroIgnoresTimer2UntilAClick) {
  TestGame g;
  g.WriteLevel(100, {{5, 5, 1}});
  g.form.FormKeyPress("-");
  ASSERT_EQ(g.S().GameMode, ModeIntro);
  g.fake.clock.ms += 5000;
  g.form.RunOnePass();
  EXPECT_EQ(g.S().GameMode, ModeIntro);
  // The interval has run out, yet in the intro the timer stays on and launches nothing; the due
  // tick in play further down turns it off.
  EXPECT_TRUE(g.form.Game().Timer2().Enabled());
  g.form.DXDrawMouseDown();
  EXPECT_EQ(g.S().GameMode, ModeInPlay);
  g.fake.clock.ms += 5000;
  g.form.RunOnePass();
  EXPECT_FALSE(g.form.Game().Timer2().Enabled());
}

TEST(Timers, Timer3ShowsThePanelWhileTheFrameTimerIsStoppedAndReloadsTheLaser) {
  TestGame g;
  g.S().ShotReady = false;
  g.form.RunOnePass();
  EXPECT_TRUE(g.S().ShotReady);
  EXPECT_FALSE(g.form.Game().Panel1Visible());
  g.form.FormKeyPress("p");
  // Read after the pause, so that flips made by the earlier pass do not count.
  const int flips = g.fake.display.flips;
  g.form.RunOnePass();
  EXPECT_TRUE(g.form.Game().Panel1Visible());
  EXPECT_EQ(g.fake.display.flips, flips);  // no frame while paused
  EXPECT_EQ(g.fake.display.stills.back(), true);
}

TEST(Timers, Timer3ReloadsTheLaserWhilePaused) {
  TestGame g;
  g.form.FormKeyPress("p");
  // Cleared after the pause, when frames have stopped, so the reload cannot come from the frame
  // timer.
  g.S().ShotReady = false;
  g.form.RunOnePass();
  EXPECT_FALSE(g.form.Game().DXTimer().Enabled());
  EXPECT_TRUE(g.S().ShotReady);
}

TEST(Timers, FrameTimerCountsAfreshAfterAPause) {
  FrameTimer t;
  t.SetEnabled(true, 100);
  EXPECT_EQ(t.Tick(100), 1);  // at least 1
  EXPECT_EQ(t.Tick(117), 17);
  t.SetEnabled(false, 120);
  // Enabling again restarts the count at 60000. Measured from the last tick at 117, the next step
  // would be 59888 instead of 5.
  t.SetEnabled(true, 60000);
  EXPECT_EQ(t.Tick(60005), 5);
}

TEST(Timers, FrameRateIsMeasuredOverAtLeastASecond) {
  FrameTimer t;
  t.SetEnabled(true, 0);
  // Ticks 10 ms apart make 100 in a second. The loop runs to 1010 so that a full second passes
  // even when counted from the first tick at 10.
  for (int ms = 10; ms <= 1010; ms += 10) t.Tick(static_cast<std::uint64_t>(ms));
  EXPECT_EQ(t.FrameRate(), 100);
}

TEST(Timers, FrameRateRoundsHalvesToEven) {
  struct Case {
    std::vector<std::uint64_t> ticks;  // the first tick only starts the clocks
    std::int32_t rate;
  };
  // Both cases are needed: rounding halves up would give 3 for the first, and cutting off the
  // fraction would give 3 for the second.
  for (const Case& c : {Case{{0, 400, 800, 1200}, 2},             // 3 ticks in 1200 ms: 2.5
                        Case{{0, 1, 2, 3, 4, 5, 6, 2000}, 4}}) {  // 7 ticks in 2000 ms: 3.5
    FrameTimer t;
    for (const std::uint64_t ms : c.ticks) t.Tick(ms);
    EXPECT_EQ(t.FrameRate(), c.rate) << c.ticks.size() - 1 << " ticks";
  }
}

TEST(Display, SwitchingWhilePausedEndsThePauseButKeepsTheMusicOff) {
  TestGame g(false);
  Touch(g.folder.Path() / "music" / "music.wav");
  g.form.Start();
  g.form.FormKeyPress("p");
  ASSERT_FALSE(g.form.Game().DXTimer().Enabled());
  // The true stands for Alt, without which Enter does not switch.
  g.form.FormKeyDown(kKeyEnter, true);
  EXPECT_TRUE(g.form.Game().DXTimer().Enabled());
  EXPECT_FALSE(g.fake.display.fullScreen);
  EXPECT_FALSE(g.S().MusicOn);
  g.form.RunOnePass();
  EXPECT_FALSE(g.form.Game().Panel1Visible());
  g.form.FormKeyDown(kKeyEnter, true);
  EXPECT_TRUE(g.fake.display.fullScreen);
  // One entry per initialisation: full screen at the start, then a window, then full screen again.
  EXPECT_EQ(g.fake.display.initModes, (std::vector<bool>{true, false, true}));
}

TEST(Display, EnterWithoutAltDoesNotSwitch) {
  TestGame g;
  g.form.FormKeyDown(kKeyEnter, false);
  // The one entry is the start's own initialisation.
  EXPECT_EQ(g.fake.display.initModes.size(), 1u);
}

TEST(Display, EachInitialisationBringsAFreshCanvas) {
  TestGame g;
  g.Frame();  // the menu's texts leave their font on the canvas
  // If the menu left the default font in place, the check after the switch would prove nothing.
  ASSERT_NE(g.form.Drawer().Canvas().Font, TextCanvas::DefaultFont());
  g.form.SwitchDisplay();
  EXPECT_EQ(g.form.Drawer().Canvas().Font, TextCanvas::DefaultFont());
}

TEST(Display, WithoutAnyDisplayModeTheGameSaysSoAndEnds) {
  TestGame g(false);
  g.fake.display.failInitialize = true;
  g.form.Start();
  // Full screen is tried first, then a window; when both fail there is a single error.
  EXPECT_EQ(g.fake.display.initModes, (std::vector<bool>{true, false}));
  ASSERT_EQ(g.fake.messages.errors.size(), 1u);
  EXPECT_NE(g.fake.messages.errors[0].find("display"), std::string::npos);
  EXPECT_EQ(g.form.Run(), 1);
}

TEST(MainLoop, EventsReachTheirHandlersAndQuitCloses) {
  TestGame g;
  g.fake.events.queue.push_back(InputEvent{EventType::MouseMove, 400, 0, 0, false, ""});
  g.fake.events.queue.push_back(InputEvent{EventType::TextInput, 0, 0, 0, false, "`"});
  g.form.RunOnePass();
  // PaddleX is the left edge: the pointer at 400, the middle of the field, puts it at 350, which
  // fits a paddle 100 wide.
  EXPECT_EQ(g.S().PaddleX, 350.0);
  EXPECT_TRUE(g.S().DebugOverlay);
  // Queued before Run, which goes on until the form closes. A Quit ends it with 0, a failed start
  // with 1.
  g.fake.events.queue.push_back(InputEvent{EventType::Quit, 0, 0, 0, false, ""});
  EXPECT_EQ(g.form.Run(), 0);
}

TEST(MainLoop, AFailingFrameIsReportedOnceAndTheLoopGoesOn) {
  TestGame g;
  g.S().GameMode = ModeInPlay;
  g.S().PaddleSize = 9;  // no picture "pod9": the paddle's step fails every frame
  // Five passes fail in the same way but leave one message, and the form stays open.
  for (int i = 0; i < 5; ++i) g.Pass();
  ASSERT_EQ(g.fake.messages.errors.size(), 1u);
  EXPECT_NE(g.fake.messages.errors[0].find("Image 'pod9' not found"), std::string::npos);
  EXPECT_FALSE(g.form.Closed());
}

}  // namespace
}  // namespace tessaril::testing
