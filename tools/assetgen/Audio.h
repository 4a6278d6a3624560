#pragma once
// Sounds and music synthesised from code, written as RIFF WAVE files (uncompressed PCM, mono).
#include <cstdint>
#include <string_view>
#include <vector>

namespace tessaril::assetgen {

// Samples in -1..1, clipped; bits 8 (unsigned) or 16 (signed).
std::vector<std::uint8_t> EncodeWave(const std::vector<float>& samples, int rate, int bits);

struct SoundFormat {
  int Rate;
  int Bits;
  int Samples;
};
// The four stored sounds and their exact formats: "snd", "morf", "pop", "las".
SoundFormat FormatOf(std::string_view name);
std::vector<std::uint8_t> MakeSound(std::string_view name);

// The music track, a loop.
inline constexpr int kMusicRate = 22050;
inline constexpr int kMusicStepSamples = 2600;  // one sixteenth note (about 127 beats a minute)
inline constexpr int kMusicBars = 36;
inline constexpr int kMusicSamples = kMusicBars * 16 * kMusicStepSamples;
std::vector<std::uint8_t> MakeMusic();

// A small deterministic generator (xorshift), so nothing depends on the machine or the clock.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  // Uniform in [-1, 1).
  float Signed() { return static_cast<float>(Next() >> 40) / 8388608.0f - 1.0f; }

 private:
  std::uint64_t state_;
};

}  // namespace tessaril::assetgen
