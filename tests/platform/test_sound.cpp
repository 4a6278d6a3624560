// Waves and music on the dummy audio driver.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/assets/StoredAssets.h"
#include "game/platform/SdlAudio.h"
#include "game/platform/SdlDisplay.h"
#include "game/platform/SdlEvents.h"
#include "game/platform/SdlForceFeedback.h"
#include "game/platform/SdlMusic.h"
#include "tests/platform/Headless.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempFolder.h"

namespace tessaril {
namespace {

namespace fs = std::filesystem;

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(audio.Open());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  fs::path WriteWave(const std::string& name, int samples) {
    const auto bytes = test::MakeWave(11025, samples);
    const fs::path path = folder / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // Polls the game's events for up to timeoutMs; true once a MusicNotify arrived.
  bool WaitForMusicNotify(SdlEvents& events, int timeoutMs) {
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(timeoutMs);
    InputEvent event;
    while (SDL_GetTicks64() < end) {
      while (events.PollEvent(event))
        if (event.Type == EventType::MusicNotify) return true;
      SDL_Delay(5);
    }
    return false;
  }

  SdlAudio audio;
  testing::TempFolder folder{"tessaril-sound"};
};

TEST_F(SoundTest, CopiesOfAWaveOverlap) {
  const Wave snd{"snd", test::MakeWave(11025, 6018)};
  for (int i = 0; i < 3; ++i) audio.PlayWave(snd);
  EXPECT_EQ(Mix_Playing(-1), 3);
  Mix_HaltChannel(-1);
}

TEST_F(SoundTest, TheStoredWavesPlay) {
  int playing = 0;
  for (const char* name : {"snd", "morf", "pop", "las"}) {
    audio.PlayWave(StoredWave(name));
    EXPECT_EQ(Mix_Playing(-1), ++playing) << name;
  }
  Mix_HaltChannel(-1);
}

TEST_F(SoundTest, AWaveThatCannotBeDecodedIsSilentNotAnError) {
  const Wave bad{"bad", {'R', 'I', 'F', 'F', 1, 2, 3}};
  EXPECT_NO_THROW(audio.PlayWave(bad));
  EXPECT_NO_THROW(audio.PlayWave(bad));
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundTest, OpeningAMissingMusicFileNamesTheFile) {
  SdlMusic music(audio.Open(), test::MusicEvent());
  try {
    music.Open(folder / "music" / "music.mp3");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("music.mp3"), std::string::npos) << e.what();
  }
  EXPECT_NO_THROW(music.Play());  // nothing open: nothing to play
  EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SoundTest, AMusicFileThatIsANamedPipeIsRefusedWithoutWaiting) {
  const fs::path pipe = folder / "music.mp3";
  ASSERT_TRUE(testing::MakeNamedPipe(pipe));
  testing::PipeWatchdog watchdog(pipe);
  for (const bool mixerOpen : {true, false}) {
    SdlMusic music(mixerOpen && audio.Open(), test::MusicEvent());
    try {
      music.Open(pipe);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "Cannot open the music file '" + pipe.string() + "': not a regular file");
    }
  }
  EXPECT_FALSE(watchdog.Stop()) << "the music waited for a writer on the named pipe";
}

TEST_F(SoundTest, StopPausesAndPlayGoesOnFromThere) {
  SdlMusic music(audio.Open(), test::MusicEvent());
  music.Open(WriteWave("long.wav", 11025 * 3));
  music.Play();
  EXPECT_TRUE(Mix_PlayingMusic());
  music.Stop();
  EXPECT_TRUE(Mix_PausedMusic());
  music.Play();
  EXPECT_FALSE(Mix_PausedMusic());
  EXPECT_TRUE(Mix_PlayingMusic());
  music.Stop();
}

TEST_F(SoundTest, TheEndOfTheTrackBecomesMusicNotifyAndPlayStartsItAgain) {
  FontLibrary fonts;
  SdlDisplay display(fonts);
  SdlControllers controllers;
  SdlEvents events(display, test::MusicEvent(), controllers);
  SdlMusic music(audio.Open(), test::MusicEvent());
  music.Open(WriteWave("short.wav", 1100));  // 0.1 s
  music.Play();
  ASSERT_TRUE(WaitForMusicNotify(events, 3000));
  EXPECT_FALSE(Mix_PlayingMusic());
  music.Play();  // at the end: from the beginning
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_TRUE(WaitForMusicNotify(events, 3000));
}

TEST(SoundDevice, WithoutAWorkingDriverFallsBackToDummyAndSaysSo) {
  // A driver that cannot open stands for a machine without a sound card.
  const std::string saved = SDL_getenv("SDL_AUDIODRIVER") ? SDL_getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ::testing::internal::CaptureStderr();
  {
    SdlAudio audio;
    EXPECT_TRUE(audio.Open());
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    audio.PlayWave(Wave{"pop", test::MakeWave(11025, 640)});
    EXPECT_EQ(Mix_Playing(-1), 1);
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("no sound device"), std::string::npos) << said;
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST(ForceFeedbackDevice, WithoutADevicePulsesAreNoOpsSaidOnce) {
  SdlForceFeedback feedback;
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) feedback.StartPulse();
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_FALSE(feedback.HasDevice());
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
}  // namespace tessaril
