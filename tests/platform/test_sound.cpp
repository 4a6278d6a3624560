// The game's mixer, its music tracks, and the waves and music on the dummy audio driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "formats/SystemLocale.h"
#include "game/assets/StoredAssets.h"
#include "game/engine/Random.h"
#include "game/platform/Mixer.h"
#include "game/platform/MusicTrack.h"
#include "game/platform/SdlAudio.h"
#include "game/platform/SdlDisplay.h"
#include "game/platform/SdlEvents.h"
#include "game/platform/SdlForceFeedback.h"
#include "game/platform/SdlMusic.h"
#include "game/shell/MainForm.h"
#include "tests/game/support/FakePlatform.h"
#include "tests/platform/Headless.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowsSkips.h"

namespace tessaril {
namespace {

namespace fs = std::filesystem;
using MusicState = Mixer::MusicState;

// A 0.4 s, 440 Hz tone at half the full scale, 22050 Hz mono: made with our own sine written to
// a WAV file and `lame -b 64 -m m tone.wav tone.mp3` (Debian's lame 3.100).
const fs::path kToneMp3 = fs::path(TESSARIL_TEST_DATA_DIR) / "sound" / "tone.mp3";

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// ---- mixing ----

TEST(MixVoices, SumsMusicAndVoicesAndClampsToSixteenBits) {
  const std::vector<std::int16_t> music = {1000, 30000, -30000, 5};
  const std::vector<std::int16_t> loud = {2000, 10000, -10000, 7, 9};
  const std::vector<std::int16_t> shortOne = {-500, 1};
  std::vector<Voice> voices = {{loud.data(), loud.size(), 0}, {}, {shortOne.data(), 2, 0}};
  std::vector<std::int16_t> out(6, 123);
  MixVoices(out, music, voices);
  EXPECT_EQ(out, (std::vector<std::int16_t>{2500, 32767, -32768, 12, 9, 0}));
  // Both voices reached their ends and are free again.
  EXPECT_TRUE(voices[0].Free());
  EXPECT_TRUE(voices[2].Free());
}

TEST(MixVoices, AVoiceLongerThanTheBufferGoesOnInTheNext) {
  std::vector<std::int16_t> sound(1500);
  for (std::size_t i = 0; i < sound.size(); ++i) sound[i] = static_cast<std::int16_t>(i);
  std::vector<Voice> voices = {{sound.data(), sound.size(), 0}};
  std::vector<std::int16_t> out(1000);  // more than one internal piece
  MixVoices(out, {}, voices);
  EXPECT_EQ(out[999], 999);
  ASSERT_FALSE(voices[0].Free());
  EXPECT_EQ(voices[0].position, 1000u);
  MixVoices(out, {}, voices);
  EXPECT_EQ(out[0], 1000);
  EXPECT_EQ(out[499], 1499);
  EXPECT_EQ(out[500], 0);
  EXPECT_TRUE(voices[0].Free());
}

// ---- music tracks, without a device ----

std::unique_ptr<MusicSource> OpenTrack(const fs::path& path, std::string& reason) {
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  if (f == nullptr) {
    reason = "cannot open " + path.string();
    return nullptr;
  }
  return OpenMusicTrack(f, path, reason);
}

// The whole track, asked for in pieces of an odd size as a device might.
std::vector<std::int16_t> ReadAll(MusicSource& track) {
  std::vector<std::int16_t> all;
  std::vector<std::int16_t> piece(1002);
  for (;;) {
    const std::size_t got = track.Read(piece);
    all.insert(all.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
    if (got < piece.size()) return all;
  }
}

int Peak(const std::vector<std::int16_t>& samples, std::size_t channel) {
  int peak = 0;
  for (std::size_t i = channel; i < samples.size(); i += mix::kChannels)
    peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

struct WavCase {
  const char* name;
  int rate;
  int channels;
  int tag;  // 1 integer PCM, 3 float
  int bits;
  bool extensible;  // WAVE_FORMAT_EXTENSIBLE header
  double seconds = 0.25;
};

// Little-endian bytes of a file being made.
struct Bytes {
  std::vector<std::uint8_t> out;
  void Put(std::uint32_t v, int bytes = 4) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void Tag(const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
  }
};

// A 440 Hz tone (0.25 s unless the case says) at half the full scale, the second channel (if
// any) upside down; an odd-sized chunk of our own stands between the format and the data.
std::vector<std::uint8_t> MakeTone(const WavCase& c) {
  Bytes data;
  const auto frames = static_cast<int>(c.rate * c.seconds);
  for (int i = 0; i < frames; ++i)
    for (int channel = 0; channel < c.channels; ++channel) {
      const double s =
          (channel == 0 ? 0.5 : -0.5) * std::sin(2 * std::numbers::pi * 440.0 * i / c.rate);
      if (c.tag == 3) {
        const float f = static_cast<float>(s);
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        data.Put(bits);
      } else if (c.bits == 8) {
        data.Put(static_cast<std::uint32_t>(std::lround(128 + 127 * s)), 1);
      } else {
        const double full = std::ldexp(1.0, c.bits - 1) - 1;
        data.Put(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(full * s))),
                 c.bits / 8);
      }
    }
  const std::uint32_t fmtSize = c.extensible ? 40 : 16;
  const auto dataSize = static_cast<std::uint32_t>(data.out.size());
  const int frameBytes = c.channels * c.bits / 8;
  Bytes file;
  file.Tag("RIFF");
  file.Put(4 + 8 + fmtSize + 8 + 4 + 8 + dataSize);
  file.Tag("WAVE");
  file.Tag("fmt ");
  file.Put(fmtSize);
  file.Put(c.extensible ? 0xFFFE : static_cast<std::uint32_t>(c.tag), 2);
  file.Put(static_cast<std::uint32_t>(c.channels), 2);
  file.Put(static_cast<std::uint32_t>(c.rate));
  file.Put(static_cast<std::uint32_t>(c.rate * frameBytes));
  file.Put(static_cast<std::uint32_t>(frameBytes), 2);
  file.Put(static_cast<std::uint32_t>(c.bits), 2);
  if (c.extensible) {
    file.Put(22, 2);                                  // extra bytes
    file.Put(static_cast<std::uint32_t>(c.bits), 2);  // valid bits
    file.Put(c.channels == 1 ? 0x4 : 0x3);            // speakers
    // The sub-format GUID: the encoding, then the fixed rest.
    file.Put(static_cast<std::uint32_t>(c.tag), 2);
    for (const std::uint8_t b :
         {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
      file.Put(b, 1);
  }
  file.Tag("note");
  file.Put(3);
  file.Tag("hi!");  // three bytes and the pad byte
  file.Tag("data");
  file.Put(dataSize);
  file.out.insert(file.out.end(), data.out.begin(), data.out.end());
  return file.out;
}

class WavTrackTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavTrackTest, StreamsAsTheToneItHoldsAndRewinds) {
  const WavCase& c = GetParam();
  testing::TempFolder folder{"tessaril-wav"};
  const fs::path path = folder / "tone.wav";
  WriteFile(path, MakeTone(c));
  std::string reason;
  const auto track = OpenTrack(path, reason);
  ASSERT_NE(track, nullptr) << reason;
  const std::vector<std::int16_t> samples = ReadAll(*track);
  const double frames = static_cast<double>(samples.size()) / mix::kChannels;
  EXPECT_NEAR(frames, mix::kFrequency * c.seconds, mix::kFrequency * c.seconds * 0.01);
  // Half the full scale in the first channel; the second is the first upside down, or the same
  // for a mono file.
  EXPECT_NEAR(Peak(samples, 0), 16384, 1000);
  int worst = 0;
  for (std::size_t i = 0; i + 1 < samples.size(); i += 2)
    worst = std::max(worst, std::abs(samples[i] + (c.channels == 2 ? 1 : -1) * samples[i + 1]));
  EXPECT_LE(worst, 2);
  track->Rewind();
  EXPECT_EQ(ReadAll(*track), samples);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, WavTrackTest,
    ::testing::Values(WavCase{"u8_mono_8000", 8000, 1, 1, 8, false},
                      WavCase{"u8_mono_11025", 11025, 1, 1, 8, false},
                      WavCase{"s16_stereo_44100", 44100, 2, 1, 16, false},
                      WavCase{"s16_mono_22050_extensible", 22050, 1, 1, 16, true},
                      WavCase{"s24_stereo_48000", 48000, 2, 1, 24, false},
                      WavCase{"s32_stereo_32000", 32000, 2, 1, 32, false},
                      WavCase{"f32_mono_44100_extensible", 44100, 1, 3, 32, true},
                      WavCase{"s16_stereo_192000", 192000, 2, 1, 16, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavTrack, ARateOutside8000To192000HzIsRefusedNamingTheRate) {
  testing::TempFolder folder{"tessaril-wav"};
  for (const int rate : {1, 7999, 192001}) {
    const fs::path path = folder / "rate.wav";
    // At 1 Hz a second of 16-bit mono is two bytes: a small file of many hours.
    WriteFile(path, MakeTone({"", rate, 1, 1, 16, false, 8192.0 / rate}));
    std::string reason;
    EXPECT_FALSE(OpenTrack(path, reason)) << rate << " Hz";
    EXPECT_NE(reason.find(" " + std::to_string(rate) + " Hz"), std::string::npos) << reason;
  }
}

// The mixer reads the track in its audio callback, which holds the device's lock that the game's
// thread takes to start a sound: each read decodes and resamples about what it asks for, never
// a large block of a slow file at once.
TEST(WavTrack, EachReadDecodesAboutWhatItAsksFor) {
  testing::TempFolder folder{"tessaril-wav"};
  const fs::path path = folder / "slow.wav";
  // 8-bit mono at the lowest rate: the most sound from the fewest bytes of the file.
  const WavCase slow{"", 8000, 1, 1, 8, false, 3.0};
  WriteFile(path, MakeTone(slow));
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string reason;
  const auto track = OpenMusicTrack(f, path, reason);  // keeps f open while it lives
  ASSERT_NE(track, nullptr) << reason;
  std::vector<std::int16_t> callback(2 * 1024);  // a device buffer of 1024 frames
  // The file's frames (bytes) those frames of output are made from, and a slack of 2048 for
  // what the resampler takes in before it gives anything (SDL 2's about 1000 at the start).
  // Decoding a block of the file at a time would read 8192 at once.
  const long asked = static_cast<long>(1024 * slow.rate / mix::kFrequency + 1);
  const long slack = 2048;
  long before = std::ftell(f);
  long most = 0;
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(track->Read(callback), callback.size()) << "read " << i;
    const long after = std::ftell(f);
    most = std::max(most, after - before);
    before = after;
  }
  EXPECT_LE(most, asked + slack) << "bytes of the file decoded in one read";
}

TEST(Mp3Track, DecodesTheToneAndRewinds) {
  std::string reason;
  const auto track = OpenTrack(kToneMp3, reason);
  ASSERT_NE(track, nullptr) << reason;
  const std::vector<std::int16_t> samples = ReadAll(*track);
  const double frames = static_cast<double>(samples.size()) / mix::kChannels;
  // The encoder's delay and padding are cut by the gapless information it wrote.
  EXPECT_NEAR(frames, mix::kFrequency * 0.4, mix::kFrequency * 0.4 * 0.02);
  EXPECT_NEAR(Peak(samples, 0), 16384, 2500);
  EXPECT_EQ(Peak(samples, 0), Peak(samples, 1));  // mono on both sides
  track->Rewind();
  EXPECT_EQ(ReadAll(*track), samples);
}

// ---- the sound device ----

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(audio.Open(), nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  fs::path WriteWave(const std::string& name, int samples) {
    const fs::path path = folder / name;
    WriteFile(path, test::MakeWave(11025, samples));
    return path;
  }
  // Samples the track gives once through, in the mixer's format.
  static std::size_t TrackLength(const fs::path& path) {
    std::string reason;
    const auto track = OpenTrack(path, reason);
    return track ? ReadAll(*track).size() : 0;
  }
  // Polls the game's events for up to timeoutMs; true once a MusicNotify arrived.
  static bool WaitForMusicNotify(SdlEvents& events, int timeoutMs) {
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(timeoutMs);
    InputEvent event;
    while (SDL_GetTicks64() < end) {
      while (events.PollEvent(event))
        if (event.Type == EventType::MusicNotify) return true;
      SDL_Delay(5);
    }
    return false;
  }
  static bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(timeoutMs);
    while (!done() && SDL_GetTicks64() < end) SDL_Delay(2);
    return done();
  }

  SdlAudio audio;
  testing::TempFolder folder{"tessaril-sound"};
};

TEST_F(SoundTest, CopiesOfAWaveOverlap) {
  const Wave snd{"snd", test::MakeWave(11025, 6018)};
  for (int i = 0; i < 3; ++i) audio.PlayWave(snd);
  EXPECT_EQ(audio.VoicesPlaying(), 3);
}

TEST_F(SoundTest, TheStoredWavesPlay) {
  int playing = 0;
  for (const char* name : {"snd", "morf", "pop", "las"}) {
    audio.PlayWave(StoredWave(name));
    EXPECT_EQ(audio.VoicesPlaying(), ++playing) << name;
  }
}

TEST_F(SoundTest, AWaveThatCannotBeDecodedIsSaidOnceAndSilent) {
  const Wave bad{"bad", {'R', 'I', 'F', 'F', 1, 2, 3}};
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(audio.PlayWave(bad));
  EXPECT_NO_THROW(audio.PlayWave(bad));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(audio.VoicesPlaying(), 0);
  EXPECT_NE(said.find("sound 'bad' cannot be played"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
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
  EXPECT_EQ(audio.Open()->Music(), MusicState::None);
}

TEST_F(SoundTest, AMusicFileThatCannotBeDecodedIsAnErrorNamingTheFile) {
  std::vector<std::uint8_t> noFormat = test::MakeWave(11025, 100);
  std::copy_n("junk", 4, noFormat.begin() + 12);  // the format chunk renamed
  std::vector<std::uint8_t> adpcm = test::MakeWave(11025, 100);
  adpcm[20] = 2;  // Microsoft ADPCM
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> files = {
      {"text.mp3", {'n', 'o', 't', ' ', 'm', 'u', 's', 'i', 'c', '\n'}},
      {"empty.mp3", {}},
      {"no-format.wav", noFormat},
      {"adpcm.wav", adpcm},
  };
  for (const auto& [name, bytes] : files) {
    const fs::path path = folder / name;
    WriteFile(path, bytes);
    SdlMusic music(audio.Open(), test::MusicEvent());
    try {
      music.Open(path);
      ADD_FAILURE() << name << ": no error";
    } catch (const std::runtime_error& e) {
      const std::string prefix = "Cannot open the music file '" + path.string() + "': ";
      const std::string what = e.what();
      EXPECT_EQ(what.substr(0, prefix.size()), prefix) << what;
      EXPECT_GT(what.size(), prefix.size()) << name << ": no reason";
    }
    music.Play();
    EXPECT_EQ(audio.Open()->Music(), MusicState::None) << name;
  }
}

TEST_F(SoundTest, AMusicFileThatIsANamedPipeIsRefusedWithoutWaiting) {
  TESSARIL_NEEDS(NamedPipe);
  const fs::path pipe = folder / "music.mp3";
  ASSERT_TRUE(testing::MakeNamedPipe(pipe));
  testing::PipeWatchdog watchdog(pipe);
  for (const bool mixerOpen : {true, false}) {
    SdlMusic music(mixerOpen ? audio.Open() : nullptr, test::MusicEvent());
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

TEST_F(SoundTest, WithoutAMixerTheMusicIsSilentButAMissingFileIsStillAnError) {
  SdlMusic music(nullptr, test::MusicEvent());
  EXPECT_THROW(music.Open(folder / "music.wav"), std::runtime_error);
  EXPECT_NO_THROW(music.Open(WriteWave("music.wav", 1100)));
  EXPECT_NO_THROW(music.Play());
  EXPECT_NO_THROW(music.Stop());
  EXPECT_EQ(audio.Open()->Music(), MusicState::None);
}

TEST_F(SoundTest, StopPausesAndPlayGoesOnFromThere) {
  FontLibrary fonts;
  SdlDisplay display(fonts);
  SdlControllers controllers;
  SdlEvents events(display, test::MusicEvent(), controllers);
  Mixer& mixer = *audio.Open();
  SdlMusic music(&mixer, test::MusicEvent());
  const fs::path track = WriteWave("one-second.wav", 11025);
  music.Open(track);
  EXPECT_EQ(mixer.Music(), MusicState::Stopped);
  music.Play();
  EXPECT_EQ(mixer.Music(), MusicState::Playing);
  ASSERT_TRUE(WaitUntil([&] { return mixer.MusicPlayed() > 0; }, 3000));
  music.Stop();
  ASSERT_EQ(mixer.Music(), MusicState::Stopped);
  const std::uint64_t played = mixer.MusicPlayed();
  SDL_Delay(60);  // a few of the device's periods
  EXPECT_EQ(mixer.MusicPlayed(), played);
  music.Play();
  EXPECT_EQ(mixer.Music(), MusicState::Playing);
  ASSERT_TRUE(WaitForMusicNotify(events, 3000));
  // Went on from where it stopped: the track once through, not more, when it came to its end.
  EXPECT_EQ(mixer.MusicEndedAt(), TrackLength(track));
}

TEST_F(SoundTest, TheEndOfTheTrackBecomesMusicNotifyAndTheTrackGoesRound) {
  FontLibrary fonts;
  SdlDisplay display(fonts);
  SdlControllers controllers;
  SdlEvents events(display, test::MusicEvent(), controllers);
  Mixer& mixer = *audio.Open();
  for (const fs::path& track : {WriteWave("short.wav", 1100), kToneMp3}) {  // 0.1 s, 0.4 s
    SCOPED_TRACE(track.filename().string());
    const std::size_t length = TrackLength(track);
    ASSERT_GT(length, 0u);
    SdlMusic music(&mixer, test::MusicEvent());
    music.Open(track);
    music.Play();
    ASSERT_TRUE(WaitForMusicNotify(events, 3000));
    // Told at the end, already going round.
    EXPECT_EQ(mixer.Music(), MusicState::Playing);
    EXPECT_EQ(mixer.MusicEndedAt(), length);
    music.Play();  // what the game does at the end: plays on, not from the beginning again
    EXPECT_EQ(mixer.Music(), MusicState::Playing);
    ASSERT_TRUE(WaitForMusicNotify(events, 3000));
    EXPECT_EQ(mixer.MusicEndedAt(), 2 * length);
  }
}

// The game started on the real music player, with the picture pack of the build and a music
// folder of the test's own.
TEST_F(SoundTest, AMusicFileThatCannotBePlayedCostsTheMusicNotTheGame) {
  TESSARIL_NEEDS(SymbolicLinks);
  const std::vector<std::uint8_t> good = test::MakeWave(11025, 11025);
  const std::vector<std::uint8_t> garbage(4096, 0x5A);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> mp3, wav;  // empty: no such file
    bool plays;
    std::vector<std::string> said;  // the lines on stderr, one each
  };
  const std::vector<Case> cases = {
      {"garbage mp3, good wav", garbage, good, true, {"music.mp3': no MPEG audio in the file"}},
      {"garbage mp3 and wav",
       garbage,
       garbage,
       false,
       {"music.mp3': no MPEG audio in the file", "music.wav': not a WAV file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder game{"tessaril-game"};
    for (const fs::directory_entry& entry : fs::directory_iterator(TESSARIL_RUN_DIR))
      if (entry.path().filename() != "music" && entry.path().filename() != "rec.zlv")
        fs::create_symlink(entry.path(), game / entry.path().filename());
    fs::create_directory(game / "music");
    if (!c.mp3.empty()) WriteFile(game / "music" / "music.mp3", c.mp3);
    if (!c.wav.empty()) WriteFile(game / "music" / "music.wav", c.wav);

    FontLibrary fonts;
    SdlDisplay display{fonts};
    SdlMusic music{audio.Open(), test::MusicEvent()};
    testing::FakeServices services;
    Platform platform{display,
                      services.audio,
                      music,
                      services.forceFeedback,
                      services.events,
                      services.clock,
                      services.loadingWindow,
                      services.recordDialog,
                      services.messages};
    Pcg32Random random;
    TMainForm form{platform, random, game.Path()};
    ::testing::internal::CaptureStderr();
    form.Start();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(services.messages.errors.empty()) << services.messages.errors.front();
    EXPECT_FALSE(form.Closed());
    EXPECT_EQ(form.Game().State().MusicOn, c.plays);
    EXPECT_EQ(audio.Open()->Music(), c.plays ? MusicState::Playing : MusicState::None);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), std::ssize(c.said)) << said;
    for (const std::string& line : c.said)
      EXPECT_NE(said.find("tessaril: Cannot open the music file '" + (game / "music").string() +
                          "/" + line),
                std::string::npos)
          << said;
  }
}

TEST(SoundDevice, WithoutAWorkingDriverFallsBackToDummyAndSaysSo) {
  // A driver that cannot open stands for a machine without a sound card.
  const std::string saved = SDL_getenv("SDL_AUDIODRIVER") ? SDL_getenv("SDL_AUDIODRIVER") : "";
  formats::SetVariable("SDL_AUDIODRIVER", "no-such-driver");
  ::testing::internal::CaptureStderr();
  {
    SdlAudio audio;
    EXPECT_NE(audio.Open(), nullptr);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    audio.PlayWave(Wave{"pop", test::MakeWave(11025, 640)});
    EXPECT_EQ(audio.VoicesPlaying(), 1);
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("no sound device"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  formats::SetVariable("SDL_AUDIODRIVER", saved);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

// Nothing to miss, nothing to say: a player without a controller is not told about rumble at
// every game (a controller that cannot rumble is said once; test_controller.cpp).
TEST(ForceFeedbackDevice, WithoutADevicePulsesAreSilentNoOps) {
  SdlForceFeedback feedback;
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) feedback.StartPulse();
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_FALSE(feedback.HasDevice());
  EXPECT_EQ(said, "");
}

}  // namespace
}  // namespace tessaril
