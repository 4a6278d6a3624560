/*
 * Starts SDL once for the whole test program and gives the tests small helpers for sounds and
 * pixels. A googletest environment, registered during static initialisation, does the start before
 * the first test and lets go after the last. It also keeps the event number that MusicEvent hands
 * out.
 */
#include "tests/platform/Headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

#include "formats/SystemLocale.h"
#include "game/platform/SdlPlatform.h"

namespace tessaril::test {
namespace {

class HeadlessSdl : public ::testing::Environment {
 public:
  void SetUp() override {
    // Headless unless the caller chose otherwise (ctest sets both anyway).
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"})
      if (std::getenv(name) == nullptr) formats::SetVariable(name, "dummy");
    // Must follow the loop above, because SDL reads both variables when it starts video and audio.
    libraries_ = std::make_unique<SdlLibraries>();
    musicEvent_ = libraries_->MusicFinishedEvent();
  }
  void TearDown() override { libraries_.reset(); }
  static Uint32 musicEvent_;

 private:
  std::unique_ptr<SdlLibraries> libraries_;
};

// Until SetUp has run, MusicEvent gives 0xFFFFFFFF, which lies above SDL_LASTEVENT and so matches
// no event.
Uint32 HeadlessSdl::musicEvent_ = static_cast<Uint32>(-1);

// googletest takes ownership of the object, so it is not deleted here.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new HeadlessSdl);

// Low byte first, as RIFF requires: 0x1234 goes out as 34 12.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, unsigned v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

Uint32 MusicEvent() { return HeadlessSdl::musicEvent_; }

PictureItem MakeItem(const Bitmap& picture, bool transparent, std::uint32_t key) {
  PictureItem item("test", transparent, key);
  item.SetPicture(picture);
  return item;
}

std::vector<std::uint8_t> MakeWave(int sampleRate, int samples) {
  std::vector<std::uint8_t> out;
  PutTag(out, "RIFF");
  // The size leaves out the file's first 8 bytes: 4 for WAVE, 24 for the format chunk, 8 for the
  // data header, then the samples. 100 samples give 136.
  Put32(out, 36 + static_cast<unsigned>(samples));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<unsigned>(sampleRate));
  Put32(out, static_cast<unsigned>(sampleRate));  // bytes per second
  Put16(out, 1);                                  // block align
  Put16(out, 8);                                  // bits per sample
  PutTag(out, "data");
  Put32(out, static_cast<unsigned>(samples));
  // 8-bit PCM is unsigned with silence at 128, so the tone swings between 68 and 188.
  for (int i = 0; i < samples; ++i)
    out.push_back(static_cast<std::uint8_t>(
        128 + 60 * std::sin(2 * std::numbers::pi * 440.0 * i / sampleRate)));
  return out;
}

SDL_Rect BoundsOfNot(const Bitmap& bitmap, std::uint32_t background) {
  // The limits start inside out, so the first differing pixel sets all four. One pixel at (3, 5)
  // gives {3, 5, 1, 1}; right still at -1 means none differed.
  int left = bitmap.Width, top = bitmap.Height, right = -1, bottom = -1;
  for (int y = 0; y < bitmap.Height; ++y)
    for (int x = 0; x < bitmap.Width; ++x)
      if (bitmap.At(x, y) != background) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {0, 0, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

std::string ShotsFolder() {
  const char* folder = std::getenv("TESSARIL_SHOTS");
  return folder != nullptr ? folder : "";
}

}  // namespace tessaril::test
