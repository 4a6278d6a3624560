// The whole mix as the device takes it, on the test's thread from a mixer whose device never
// starts: the music going round its loop, a track without sound, the headroom over the loudest
// music with effects on top, and the stored effects as the mixer gets them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/assets/StoredAssets.h"
#include "game/platform/Mixer.h"
#include "game/platform/MusicTrack.h"
#include "game/platform/SdlAudio.h"
#include "tests/platform/Headless.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/WaveHeader.h"

namespace tessaril {
namespace {

namespace fs = std::filesystem;

// The device's buffer, as Mixer::Open asks for it.
constexpr std::size_t kBuffer = 1024 * mix::kChannels;

std::unique_ptr<MusicSource> OpenTrack(const fs::path& path) {
  std::string reason;
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  auto track = f != nullptr ? OpenMusicTrack(f, path, reason) : nullptr;
  EXPECT_NE(track, nullptr) << path << ": " << reason;
  return track;
}

std::vector<std::int16_t> ReadAll(MusicSource& track) {
  std::vector<std::int16_t> all, piece(3001 * mix::kChannels);
  for (std::size_t got; (got = track.Read(piece)) > 0;)
    all.insert(all.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
  return all;
}

// The longest run of frames that are silent in both channels.
std::size_t LongestSilence(std::span<const std::int16_t> samples) {
  std::size_t longest = 0, run = 0;
  for (std::size_t i = 0; i + 1 < samples.size(); i += mix::kChannels) {
    run = samples[i] == 0 && samples[i + 1] == 0 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

int Peak(std::span<const std::int16_t> samples) {
  int peak = 0;
  for (const std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// A 16-bit mono WAV file of the given samples.
std::vector<std::uint8_t> MakeWav(const std::vector<std::int16_t>& samples, int rate) {
  std::vector<std::uint8_t> b;
  const auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
  };
  const auto data = static_cast<std::uint32_t>(2 * samples.size());
  tag("RIFF");
  put(36 + data, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate) * 2, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(data, 4);
  for (const std::int16_t s : samples) put(static_cast<std::uint16_t>(s), 2);
  return b;
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A stretch of samples as a track, once through.
class StretchTrack final : public MusicSource {
 public:
  explicit StretchTrack(std::span<const std::int16_t> samples) : samples_(samples) {}
  std::size_t Read(std::span<std::int16_t> out) override {
    std::size_t n = 0;
    for (; n < out.size() && position_ < samples_.size(); ++n) out[n] = samples_[position_++];
    return n;
  }
  void Rewind() override { position_ = 0; }

 private:
  std::span<const std::int16_t> samples_;
  std::size_t position_ = 0;
};

class MixingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    mixer = Mixer::Open(/*start=*/false);
    ASSERT_NE(mixer, nullptr) << SDL_GetError();
    SDL_FlushEvent(test::MusicEvent());
  }
  void TearDown() override {
    if (mixer) mixer->SetMusic(nullptr, static_cast<Uint32>(-1));
    mixer.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // One buffer of the device, then the game's main loop: each end of the track it is told of
  // is a MusicNotify, on which the game (music on) plays the track again. Returns how many it
  // was told of.
  int RenderAndNotify(std::span<std::int16_t> out) {
    mixer->Render(out);
    int told = 0;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, test::MusicEvent(), test::MusicEvent()) > 0) {
      ++told;
      mixer->PlayMusic();
    }
    return told;
  }

  std::unique_ptr<Mixer> mixer;
  testing::TempFolder folder{"tessaril-mixing"};
};

TEST_F(MixingTest, TheMusicGoesRoundWithoutAGap) {
  // 0.3 s of a tone that never rests, and a gentle one so that nothing is limited: any silence
  // in the mix is a gap at the loop.
  std::vector<std::int16_t> tone(6615);
  for (std::size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<std::int16_t>(i % 50 < 25 ? 3000 : -3000);
  const fs::path path = folder / "tone.wav";
  WriteFile(path, MakeWav(tone, 22050));
  const auto track = OpenTrack(path);
  ASSERT_NE(track, nullptr);
  const std::vector<std::int16_t> once = ReadAll(*track);
  track->Rewind();
  mixer->SetMusic(track.get(), test::MusicEvent());
  mixer->PlayMusic();
  // Four times round and a little more, buffer by buffer.
  std::vector<std::int16_t> played((4 * once.size() / kBuffer + 1) * kBuffer);
  int told = 0;
  for (std::size_t at = 0; at + kBuffer <= played.size(); at += kBuffer)
    told += RenderAndNotify(std::span(played).subspan(at, kBuffer));
  EXPECT_EQ(told, 4);
  EXPECT_LE(LongestSilence(played), LongestSilence(once))
      << "frames of silence the track itself does not have";
  // Round again means from the beginning: the second time through is the first.
  EXPECT_TRUE(std::equal(played.begin(), played.begin() + std::ssize(once),
                         played.begin() + std::ssize(once)));
}

TEST_F(MixingTest, ATrackWithoutSoundEndsOnce) {
  struct Case {
    const char* name;
    std::vector<std::int16_t> samples;
  };
  const Case cases[] = {{"empty data chunk", {}}, {"no whole frame to resample", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder / "silent.wav";
    std::vector<std::uint8_t> bytes = MakeWav(c.samples, 22050);
    if (std::string(c.name).starts_with("no whole")) {
      // One byte of a two-byte sample.
      bytes.push_back(0x7F);
      bytes[40] = 1;
      bytes[4] += 1;
    }
    WriteFile(path, bytes);
    const auto track = OpenTrack(path);
    ASSERT_NE(track, nullptr);
    mixer->SetMusic(track.get(), test::MusicEvent());
    mixer->PlayMusic();
    std::vector<std::int16_t> out(kBuffer);
    int told = 0;
    for (int i = 0; i < 100; ++i) told += RenderAndNotify(out);  // over two seconds
    EXPECT_EQ(told, 1) << "ends told";
    EXPECT_EQ(mixer->Music(), Mixer::MusicState::Ended);
    mixer->SetMusic(nullptr, static_cast<Uint32>(-1));
  }
}

// The stored effects in the mixer's format, and the loudest of them.
std::vector<std::int16_t> Decoded(const char* name) {
  std::vector<std::int16_t> samples;
  EXPECT_TRUE(DecodeWave(StoredWave(name).Bytes, samples)) << name << ": " << SDL_GetError();
  return samples;
}

TEST_F(MixingTest, TheLoudestMusicWithTwoOfTheLoudestEffectsStaysUnderFullScale) {
  const auto track = OpenTrack(fs::path(TESSARIL_RUN_DIR) / "music" / "music.wav");
  ASSERT_NE(track, nullptr);
  const std::vector<std::int16_t> music = ReadAll(*track);
  std::vector<std::int16_t> effect;
  for (const char* name : {"snd", "morf", "pop", "las"}) {
    std::vector<std::int16_t> samples = Decoded(name);
    if (Peak(samples) > Peak(effect)) effect = std::move(samples);
  }
  ASSERT_FALSE(effect.empty());
  // Both copies start so that their loudest sample falls on the music's.
  const auto musicPeak = static_cast<std::size_t>(
      std::max_element(music.begin(), music.end(),
                       [](int a, int b) { return std::abs(a) < std::abs(b); }) -
      music.begin());
  const auto effectPeak = static_cast<std::size_t>(
      std::max_element(effect.begin(), effect.end(),
                       [](int a, int b) { return std::abs(a) < std::abs(b); }) -
      effect.begin());
  // The loudest stretch: a second before the music's peak, the effect's length after it.
  const std::size_t lead = mix::kFrequency * mix::kChannels;
  ASSERT_GT(musicPeak, lead);
  ASSERT_EQ(effectPeak % mix::kChannels, musicPeak % mix::kChannels);
  const std::span<const std::int16_t> stretch(
      music.data() + musicPeak - lead,
      std::min(music.size() - (musicPeak - lead), lead + effect.size()));
  StretchTrack loudest(stretch);
  mixer->SetMusic(&loudest, static_cast<Uint32>(-1));
  mixer->PlayMusic();
  std::vector<std::int16_t> before(lead - effectPeak), after(stretch.size() - before.size());
  mixer->Render(before);
  mixer->Play(effect);
  mixer->Play(effect);
  mixer->Render(after);
  // Summed as they are they would go far beyond full scale.
  ASSERT_GT(std::abs(music[musicPeak]) + 2 * std::abs(effect[effectPeak]), 32767);
  EXPECT_LT(std::max(Peak(before), Peak(after)), 32767);
}

// The generator's own samples of a stored effect, widened to 16 bits as the mixer widens them.
std::vector<std::int16_t> Generated(const Wave& wave, int& rate) {
  std::string why;
  const auto header = testing::ReadWaveHeader(wave.Bytes, why);
  EXPECT_TRUE(header) << why;
  if (!header) return {};
  rate = static_cast<int>(header->Rate);
  std::vector<std::int16_t> samples;
  const std::uint8_t* data = wave.Bytes.data() + header->DataOffset;
  if (header->Bits == 8) {
    for (std::size_t i = 0; i < header->DataSize; ++i)
      samples.push_back(static_cast<std::int16_t>((data[i] - 128) * 256));
  } else {
    for (std::size_t i = 0; i + 1 < header->DataSize; i += 2)
      samples.push_back(static_cast<std::int16_t>(data[i] | data[i + 1] << 8));
  }
  return samples;
}

TEST(StoredEffects, DecodeToTheGeneratorsSamples) {
  for (const char* name : {"snd", "morf", "pop", "las"}) {
    SCOPED_TRACE(name);
    const Wave wave = StoredWave(name);
    int rate = 0;
    const std::vector<std::int16_t> generated = Generated(wave, rate);
    ASSERT_FALSE(generated.empty());
    std::vector<std::int16_t> decoded;
    ASSERT_TRUE(DecodeWave(wave.Bytes, decoded)) << SDL_GetError();
    // The device's rate is a whole multiple of the effects': each generated sample is every
    // step-th frame of the decoded sound, in both channels.
    ASSERT_EQ(mix::kFrequency % rate, 0);
    const auto step = static_cast<std::size_t>(mix::kFrequency / rate);
    EXPECT_GE(decoded.size() / mix::kChannels, generated.size() * step);
    // Within one step of 8-bit samples.
    constexpr int kTolerance = 256;
    std::size_t worst = 0;
    int worstError = 0;
    for (std::size_t i = 0; i < generated.size(); ++i) {
      const std::size_t frame = i * step * mix::kChannels;
      if (frame + 1 >= decoded.size()) break;
      for (int c = 0; c < mix::kChannels; ++c) {
        const int error = std::abs(decoded[frame + static_cast<std::size_t>(c)] - generated[i]);
        if (error > worstError) {
          worstError = error;
          worst = i;
        }
      }
    }
    EXPECT_LE(worstError, kTolerance)
        << "at sample " << worst << " of " << generated.size() << ": generated " << generated[worst]
        << ", decoded " << decoded[worst * step * mix::kChannels];
  }
}

}  // namespace
}  // namespace tessaril
