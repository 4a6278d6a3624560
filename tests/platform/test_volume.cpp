// The player's sound levels in the game's mixer: music and effects each at a volume of 0 to 100
// per cent of their amplitude, and each on or off. Mixed on the test's thread from a mixer whose
// device (the dummy driver's) never starts, so that every sample can be looked at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/platform/Mixer.h"

namespace tessaril {
namespace {

constexpr std::int16_t kLevel = 10000;

// A long track whose every sample is its position in the track, so that a gap or a skip shows.
class RampTrack final : public MusicSource {
 public:
  std::size_t Read(std::span<std::int16_t> out) override {
    for (std::int16_t& sample : out) sample = static_cast<std::int16_t>(position++ % 30000);
    return out.size();
  }
  void Rewind() override { position = 0; }
  std::size_t position = 0;
};

// A track of one steady level.
class SteadyTrack final : public MusicSource {
 public:
  std::size_t Read(std::span<std::int16_t> out) override {
    for (std::int16_t& sample : out) sample = kLevel;
    return out.size();
  }
  void Rewind() override {}
};

class VolumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    mixer = Mixer::Open(/*start=*/false);
    ASSERT_NE(mixer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (mixer) mixer->SetMusic(nullptr, static_cast<Uint32>(-1));
    mixer.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::vector<std::int16_t> Render(std::size_t samples = 256) {
    std::vector<std::int16_t> out(samples, 123);
    mixer->Render(out);
    return out;
  }

  std::unique_ptr<Mixer> mixer;
};

struct LevelCase {
  bool music;  // else an effect
  int volume;
  bool on;
  std::int16_t expected;  // every sample, from a steady 10000
};

TEST_F(VolumeTest, MusicAndEffectsComeOutAtTheirVolumeAndOffIsSilence) {
  const LevelCase cases[] = {
      {true, 100, true, 10000}, {true, 50, true, 5000},  {true, 1, true, 100},
      {true, 0, true, 0},       {true, 100, false, 0},   {false, 100, true, 10000},
      {false, 50, true, 5000},  {false, 25, true, 2500}, {false, 0, true, 0},
      {false, 100, false, 0},
  };
  const std::vector<std::int16_t> effect(4096, kLevel);
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.music ? "music" : "effect") << " at " << c.volume
                                      << (c.on ? " on" : " off"));
    SteadyTrack track;
    if (c.music) {
      mixer->SetMusic(&track, static_cast<Uint32>(-1));
      mixer->SetMusicLevel(c.volume, c.on);
      mixer->PlayMusic();
    } else {
      mixer->SetEffectsLevel(c.volume, c.on);
      mixer->Play(effect);
    }
    const std::vector<std::int16_t> out = Render();
    EXPECT_EQ(out.front(), c.expected);
    EXPECT_EQ(out.back(), c.expected);
    // Back to the defaults and to silence for the next case.
    mixer->SetMusic(nullptr, static_cast<Uint32>(-1));
    mixer->SetMusicLevel(100, true);
    mixer->SetEffectsLevel(100, true);
    Render(8192);
  }
}

TEST_F(VolumeTest, MusicOffStaysWhereItWasAndOnAgainGoesOnFromThere) {
  RampTrack track;
  mixer->SetMusic(&track, static_cast<Uint32>(-1));
  mixer->PlayMusic();
  const std::vector<std::int16_t> before = Render(100);
  ASSERT_EQ(before.back(), 99);

  mixer->SetMusicLevel(100, false);
  EXPECT_EQ(Render(1000), std::vector<std::int16_t>(1000, 0));
  EXPECT_EQ(mixer->MusicPlayed(), 100u);
  EXPECT_EQ(mixer->Music(), Mixer::MusicState::Playing);  // the game's own state is untouched

  mixer->SetMusicLevel(100, true);
  const std::vector<std::int16_t> after = Render(4);  // whole stereo frames
  EXPECT_EQ(after, (std::vector<std::int16_t>{100, 101, 102, 103}));
}

TEST_F(VolumeTest, EffectsOffDropNewSoundsAndSilenceThoseSounding) {
  const std::vector<std::int16_t> effect(100000, kLevel);
  mixer->Play(effect);
  ASSERT_EQ(mixer->VoicesPlaying(), 1);
  mixer->SetEffectsLevel(100, false);
  mixer->Play(effect);
  EXPECT_EQ(mixer->VoicesPlaying(), 1);
  EXPECT_EQ(Render(), std::vector<std::int16_t>(256, 0));
  mixer->SetEffectsLevel(100, true);
  EXPECT_EQ(Render().front(), kLevel);  // the one still sounding is heard again
}

}  // namespace
}  // namespace tessaril
