#pragma once
// The game's own sound mixer on SDL's audio device: the mix of game/mixing (up to kVoices short
// sounds at once, already converted to the device's format, plus one streamed music track that
// loops) fed to the device. Everything the audio thread reads is guarded by the device's lock
// (SDL takes it around the callback; the main thread takes it with SDL_LockAudioDevice). The
// audio thread never calls game code: each end of the track is told with an SDL user event.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/mixing/Mix.h"

namespace tessaril {

namespace mix {
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;  // the device's: kFrequency, kChannels of these

// Ends the input of a conversion so that all of it comes out. At a flush SDL 2 keeps back the
// resampler's last thousand or so samples unless part of a block still waits in the stream, so
// one frame of silence goes in first: a sound longer by 1/8000 s at most instead of cut short.
// False, with SDL_GetError() telling why, on failure.
bool EndConversion(SDL_AudioStream* stream, SDL_AudioFormat format, int channels);
// 8-bit unsigned samples as 16-bit signed ones in the machine's order, in place (the block
// doubles). SDL 2's resampler pads its input with zero bytes, which in 8-bit unsigned samples are
// not silence but the lowest level, so such samples never go into a conversion as they are.
void WidenU8(std::vector<Uint8>& block);
}  // namespace mix

class Mixer {
 public:
  using MusicState = MixDesk::MusicState;

  // Opens SDL's audio device (the audio subsystem must be up) and starts it; nullptr on failure,
  // with SDL_GetError() telling why. Unstarted, the device stays paused and only Render mixes.
  static std::unique_ptr<Mixer> Open(bool start = true);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Starts a copy of the sound (interleaved samples in the device's format), which must stay
  // alive and unchanged as long as the mixer. With every voice busy the sound is dropped.
  void Play(std::span<const std::int16_t> sound);
  // The copies still sounding.
  int VoicesPlaying() const;

  // The track to play, stopped at its present place (nullptr: none). It must outlive its use: a
  // caller replaces it here before destroying it. finishedEvent: the SDL event type posted each
  // time the track reaches its end ((Uint32)-1: none). The track goes round by itself, its
  // beginning straight after its end; a track without any sound ends once, Ended, for good.
  void SetMusic(MusicSource* track, Uint32 finishedEvent);
  // Plays on from where the track stopped.
  void PlayMusic();
  void StopMusic();
  MusicState Music() const;
  // Samples of the track mixed since it was set, over every time through it, and that count
  // when it last reached its end (for tests).
  std::uint64_t MusicPlayed() const;
  std::uint64_t MusicEndedAt() const;

  // The player's levels: volume 0 .. 100 per cent of the full amplitude, and on or off. Music
  // that is off is silent and is not read, so that it goes on from the same place when on again;
  // effects that are off are silent, those already sounding included, and new ones are dropped.
  void SetMusicLevel(int volume, bool on);
  void SetEffectsLevel(int volume, bool on);
  // Mixes the next out.size() samples on the calling thread, as the device would take them (for
  // tests, on a mixer opened unstarted).
  void Render(std::span<std::int16_t> out);

 private:
  Mixer() = default;
  static void Callback(void* self, Uint8* stream, int bytes);
  void Fill(std::span<std::int16_t> out);

  // Holds the device's lock while alive.
  class Lock {
   public:
    explicit Lock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Lock() { SDL_UnlockAudioDevice(device_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    SDL_AudioDeviceID device_ = 0;
  };

  SDL_AudioDeviceID device_ = 0;
  // Guarded by the device's lock.
  MixDesk desk_;
  Uint32 finishedEvent_ = static_cast<Uint32>(-1);
};

}  // namespace tessaril
