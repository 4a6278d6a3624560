#pragma once
// The sound device and the wave list's sounds: each wave is decoded and converted to the mixer's
// format at its first play and kept; every play takes a free voice of the mixer, so copies
// overlap.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/machine/Platform.h"
#include "game/platform/Mixer.h"

namespace tessaril {

// A whole RIFF WAVE file in memory, decoded by SDL and converted to the mixer's format; false,
// with SDL_GetError() telling why, when it cannot be.
bool DecodeWave(const std::vector<std::uint8_t>& bytes, std::vector<std::int16_t>& samples);

class SdlAudio final : public AudioOutput {
 public:
  // Opens the sound device. Without a sound card SDL's default driver fails: the dummy driver
  // is tried next, and without even that the game runs silent (said once on stderr).
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayWave(const Wave& wave) override;
  // The open mixer, which the music plays through; nullptr when the game runs silent.
  Mixer* Open() const { return mixer_.get(); }
  // Copies of waves sounding now (0 when silent).
  int VoicesPlaying() const { return mixer_ ? mixer_->VoicesPlaying() : 0; }

 private:
  // By wave name, in the mixer's format; empty for a wave that cannot be decoded.
  std::unordered_map<std::string, std::vector<std::int16_t>> sounds_;
  // Declared after the sounds its voices point into, so that it closes first.
  std::unique_ptr<Mixer> mixer_;
};

}  // namespace tessaril
