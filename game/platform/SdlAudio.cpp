/*
 * Opens SDL's audio and the mixer once, at construction, and plays waves from a cache of converted
 * samples. A wave's first play goes through DecodeWave, which loads it from memory and converts
 * it, and the result is kept under the wave's name; later plays go straight to the mixer. Without
 * a mixer, playing does nothing.
 */
#include "game/platform/SdlAudio.h"

#include <SDL.h>

#include <iostream>

namespace tessaril {
namespace {

std::unique_ptr<Mixer> OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  std::unique_ptr<Mixer> mixer = Mixer::Open();
  // Gives back the successful init above, so that a second call starts the subsystem afresh with
  // whatever driver is then asked for.
  if (!mixer) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return mixer;
}

}  // namespace

bool DecodeWave(const std::vector<std::uint8_t>& bytes, std::vector<std::int16_t>& samples) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) return false;
  SDL_AudioSpec spec{};
  Uint8* pcm = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(stream, 1, &spec, &pcm, &length) == nullptr) return false;
  // Copied out, so that SDL's buffer can be freed at once and the block can be rewritten below.
  std::vector<Uint8> block(pcm, pcm + length);
  SDL_FreeWAV(pcm);
  if (spec.format == AUDIO_U8) {
    mix::WidenU8(block);
    spec.format = AUDIO_S16SYS;
  }
  SDL_AudioStream* convert = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, mix::kFormat,
                                                mix::kChannels, mix::kFrequency);
  bool done = false;
  if (convert != nullptr &&
      SDL_AudioStreamPut(convert, block.data(), static_cast<int>(block.size())) == 0 &&
      mix::EndConversion(convert, spec.format, spec.channels)) {
    // SDL counts bytes: 4096 available make room for 2048 samples, all channels together.
    samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(convert)) /
                   sizeof(std::int16_t));
    const int got = SDL_AudioStreamGet(convert, samples.data(),
                                       static_cast<int>(samples.size() * sizeof(std::int16_t)));
    done = got >= 0;
    samples.resize(done ? static_cast<std::size_t>(got) / sizeof(std::int16_t) : 0);
  }
  SDL_FreeAudioStream(convert);
  return done;
}

SdlAudio::SdlAudio() {
  mixer_ = OpenMixer();
  if (!mixer_) {
    // Copied before the second attempt, which may replace SDL's error text.
    const std::string reason = SDL_GetError();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    mixer_ = OpenMixer();
    std::cerr << "tessaril: no sound device (" << reason << "); the game runs silent\n";
  }
  if (!mixer_) std::cerr << "tessaril: the sound mixer cannot start: " << SDL_GetError() << "\n";
}

SdlAudio::~SdlAudio() {
  if (!mixer_) return;
  // The mixer goes before the subsystem it plays through.
  mixer_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::PlayWave(const Wave& wave) {
  if (!mixer_) return;
  // The name alone is the key: a second wave with the same name plays the first one's samples.
  auto it = sounds_.find(wave.Name);
  if (it == sounds_.end()) {
    std::vector<std::int16_t> samples;
    if (!DecodeWave(wave.Bytes, samples))
      std::cerr << "tessaril: sound '" << wave.Name << "' cannot be played: " << SDL_GetError()
                << "\n";
    // A sound that cannot be decoded is remembered as silent, and reported once.
    it = sounds_.emplace(wave.Name, std::move(samples)).first;
  }
  mixer_->Play(it->second);
}

}  // namespace tessaril
