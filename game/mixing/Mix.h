#pragma once
// The game's mix, without a device: up to kVoices short sounds at once plus one music track that
// loops, at the player's levels, summed into the device's buffer through a gentle limiter. The SDL
// mixer owns one MixDesk and calls it from its audio callback under the device's lock; nothing here
// is thread-safe by itself, and nothing here calls game code.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessaril {

// The device's format: 44100 Hz, stereo, signed 16-bit samples in the machine's byte order.
namespace mix {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Enough voices that bursts of brick sounds overlap instead of cutting each other.
constexpr std::size_t kVoices = 32;

// The limiter's ceiling: no sample of the mix goes beyond it (0.977 of full scale).
constexpr std::int32_t kCeiling = 32000;
}  // namespace mix

// One playing copy of a sound.
struct Voice {
  const std::int16_t* samples = nullptr;  // interleaved, in the device's format; nullptr: free
  std::size_t length = 0;                 // samples (not frames)
  std::size_t position = 0;               // next sample to play

  bool Free() const { return samples == nullptr; }
};

// Keeps the mix under mix::kCeiling. The music peaks at 0.89 of full scale and every effect at
// 0.85, and brick sounds often start over each other: the loudest music with two effects at
// their peaks sums to 2.59 of full scale. Below the ceiling the sound passes untouched, so the
// game is as loud as it was; above it the gain drops at once to what the frame needs (both
// channels alike) and comes back to unity over about a tenth of a second, which the ear takes as
// a moment's dip rather than the crackle of clipping.
class Limiter {
 public:
  // out[i] = sum[i] at the present gain; sum holds whole frames.
  void Apply(std::span<const std::int32_t> sum, std::span<std::int16_t> out);
  float Gain() const { return gain_; }

 private:
  float gain_ = 1.0f;
};

// out = music (zeros where it is shorter than out) + every busy voice at voicesVolume per cent
// of its amplitude, through the limiter (nullptr: each sample clamped to the 16-bit range). The
// voices move on by what they gave (silent ones too), and a voice that reaches its end is freed.
void MixVoices(std::span<std::int16_t> out, std::span<const std::int16_t> music,
               std::span<Voice> voices, int voicesVolume = 100, Limiter* limiter = nullptr);

// A track decoded piece by piece as the device asks for it, in the device's format.
class MusicSource {
 public:
  virtual ~MusicSource() = default;
  // Fills out from where the track is; returns how many samples it wrote, fewer than out.size()
  // only at the end of the track (or on a read error, which ends it too).
  virtual std::size_t Read(std::span<std::int16_t> out) = 0;
  // Back to the beginning of the track.
  virtual void Rewind() = 0;
};

// The voices and the music of one device, and how they sum.
class MixDesk {
 public:
  // Ended: the track has no sound at all, so there is nothing to loop.
  enum class MusicState { None, Playing, Stopped, Ended };

  // Starts a copy of the sound (interleaved samples in the device's format), which must stay
  // alive and unchanged while it plays. With every voice busy the sound is dropped.
  // While the effects are off the sound is dropped too.
  void Play(std::span<const std::int16_t> sound);
  int VoicesPlaying() const;

  // The track to play, stopped at its present place (nullptr: none).
  void SetMusic(MusicSource* track);
  // Plays on from where the track stopped. A track without sound stays Ended.
  void PlayMusic();
  void StopMusic();
  MusicState Music() const { return musicState_; }
  // Samples of the track mixed since it was set, over every time through it.
  std::uint64_t MusicPlayed() const { return musicPlayed_; }
  // MusicPlayed() when the track last reached its end (0: not yet).
  std::uint64_t MusicEndedAt() const { return musicEndedAt_; }

  // The player's levels: volume 0 .. 100 per cent of the full amplitude, and on or off. Music
  // that is off is silent and is not read, so that it goes on from the same place when on again;
  // effects that are off are silent, those already sounding included, and new ones are dropped.
  void SetMusicLevel(int volume, bool on);
  void SetEffectsLevel(int volume, bool on);

  // Room for buffers of `samples`, made before the audio thread asks for the first.
  void Reserve(std::size_t samples) { musicBuffer_.resize(samples); }
  // Mixes the next out.size() samples. The track loops within the buffer: where it ends, its
  // beginning follows in the very next sample. True when the track reached its end in this
  // buffer (once however often a very short one went round), or was found to have no sound.
  bool Fill(std::span<std::int16_t> out);

 private:
  // The track's samples for the next `count` of the output, going round at its end; sets
  // `ended` when it ends. Returns how many it gave (fewer only when it stopped for good).
  std::size_t ReadMusic(std::size_t count, bool& ended);

  std::array<Voice, mix::kVoices> voices_{};
  MusicSource* music_ = nullptr;
  MusicState musicState_ = MusicState::None;
  // Nothing read since the track was set or went round: an end here is a track without sound.
  bool atStart_ = true;
  std::uint64_t musicPlayed_ = 0;
  std::uint64_t musicEndedAt_ = 0;
  int musicVolume_ = 100;  // 0 .. 100
  bool musicOn_ = true;
  int effectsVolume_ = 100;  // 0 .. 100; 0 also while the effects are off
  Limiter limiter_;
  // The music's piece of the present buffer.
  std::vector<std::int16_t> musicBuffer_;
};

}  // namespace tessaril
