#pragma once
// The sound device (SDL2_mixer) and the wave list's sounds: each wave becomes one Mix_Chunk,
// made at its first play and kept; every play takes a free channel, so copies overlap.
#include <SDL_mixer.h>

#include <string>
#include <unordered_map>

#include "game/platform/SdlHandles.h"
#include "game/engine/Platform.h"

namespace tessaril {

class SdlAudio final : public AudioOutput {
 public:
  // Opens the sound device. Without a sound card SDL's default driver fails: the dummy driver
  // is tried next, and without even that the game runs silent (said once on stderr).
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayWave(const Wave& wave) override;
  // True while the mixer is open (music can play).
  bool Open() const { return open_; }

 private:
  bool open_ = false;
  std::unordered_map<std::string, sdl::ChunkPtr> chunks_;  // by wave name
};

}  // namespace tessaril
