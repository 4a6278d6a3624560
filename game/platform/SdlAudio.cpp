#include "game/platform/SdlAudio.h"

#include <SDL.h>

#include <iostream>

namespace tessaril {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// Enough mixing channels that bursts of brick sounds overlap instead of cutting each other.
constexpr int kMixChannels = 32;

bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

SdlAudio::SdlAudio() {
  open_ = OpenMixer();
  if (!open_) {
    const std::string reason = SDL_GetError();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open_ = OpenMixer();
    std::cerr << "tessaril: no sound device (" << reason << "); the game runs silent\n";
  }
  if (open_) {
    Mix_AllocateChannels(kMixChannels);
  } else {
    std::cerr << "tessaril: the sound mixer cannot start: " << Mix_GetError() << "\n";
  }
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::PlayWave(const Wave& wave) {
  if (!open_) return;
  auto it = chunks_.find(wave.Name);
  if (it == chunks_.end()) {
    SDL_RWops* bytes = SDL_RWFromConstMem(wave.Bytes.data(), static_cast<int>(wave.Bytes.size()));
    Mix_Chunk* chunk = bytes != nullptr ? Mix_LoadWAV_RW(bytes, 1) : nullptr;
    if (chunk == nullptr)
      std::cerr << "tessaril: sound '" << wave.Name << "' cannot be played: " << Mix_GetError()
                << "\n";
    // A sound that cannot be decoded is remembered as silent, and reported once.
    it = chunks_.emplace(wave.Name, sdl::ChunkPtr(chunk)).first;
  }
  if (it->second) Mix_PlayChannel(-1, it->second.get(), 0);
}

}  // namespace tessaril
