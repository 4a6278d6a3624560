#include "game/platform/Mixer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tessaril {
namespace {

// Frames per callback: about 23 ms at 44100 Hz, short enough that a brick's sound follows the
// hit, long enough that the audio thread wakes seldom.
constexpr Uint16 kBufferFrames = 1024;

}  // namespace

bool mix::EndConversion(SDL_AudioStream* stream, SDL_AudioFormat format, int channels) {
  std::array<Uint8, 64> silence;  // a frame of up to 8 channels of 64-bit samples
  silence.fill(0);
  const int frame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  return SDL_AudioStreamPut(stream, silence.data(), std::min<int>(frame, silence.size())) == 0 &&
         SDL_AudioStreamFlush(stream) == 0;
}

void mix::WidenU8(std::vector<Uint8>& block) {
  const std::size_t count = block.size();
  block.resize(2 * count);
  for (std::size_t i = count; i-- > 0;) {
    const auto sample = static_cast<Sint16>((block[i] - 128) * 256);
    std::memcpy(&block[2 * i], &sample, sizeof sample);
  }
}

std::unique_ptr<Mixer> Mixer::Open(bool start) {
  std::unique_ptr<Mixer> mixer(new Mixer());
  SDL_AudioSpec wanted{};
  wanted.freq = mix::kFrequency;
  wanted.format = mix::kFormat;
  wanted.channels = mix::kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &Mixer::Callback;
  wanted.userdata = mixer.get();
  SDL_AudioSpec obtained{};
  // No changes allowed: where the hardware wants another format SDL converts behind the
  // callback, so the sounds are converted to this one format once and mixed as they are.
  mixer->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (mixer->device_ == 0) return nullptr;
  mixer->desk_.Reserve(static_cast<std::size_t>(obtained.samples) * mix::kChannels);
  if (start) SDL_PauseAudioDevice(mixer->device_, 0);
  return mixer;
}

Mixer::~Mixer() {
  // Waits for a callback under way; none runs afterwards.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void Mixer::Play(std::span<const std::int16_t> sound) {
  Lock lock(device_);
  desk_.Play(sound);
}

int Mixer::VoicesPlaying() const {
  Lock lock(device_);
  return desk_.VoicesPlaying();
}

void Mixer::SetMusic(MusicSource* track, Uint32 finishedEvent) {
  Lock lock(device_);
  desk_.SetMusic(track);
  finishedEvent_ = finishedEvent;
}

void Mixer::PlayMusic() {
  Lock lock(device_);
  desk_.PlayMusic();
}

void Mixer::StopMusic() {
  Lock lock(device_);
  desk_.StopMusic();
}

Mixer::MusicState Mixer::Music() const {
  Lock lock(device_);
  return desk_.Music();
}

std::uint64_t Mixer::MusicPlayed() const {
  Lock lock(device_);
  return desk_.MusicPlayed();
}

std::uint64_t Mixer::MusicEndedAt() const {
  Lock lock(device_);
  return desk_.MusicEndedAt();
}

void Mixer::SetMusicLevel(int volume, bool on) {
  Lock lock(device_);
  desk_.SetMusicLevel(volume, on);
}

void Mixer::SetEffectsLevel(int volume, bool on) {
  Lock lock(device_);
  desk_.SetEffectsLevel(volume, on);
}

void Mixer::Render(std::span<std::int16_t> out) {
  Lock lock(device_);
  Fill(out);
}

// The audio thread, with the device's lock held by SDL.
void Mixer::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<Mixer*>(self)->Fill(
      {reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2});
}

void Mixer::Fill(std::span<std::int16_t> out) {
  // SDL_PushEvent may be called from any thread; the main loop does the rest. The track has
  // already gone round: what the game does with the event (play on) finds it playing.
  if (desk_.Fill(out) && finishedEvent_ != static_cast<Uint32>(-1)) {
    SDL_Event event{};
    event.type = finishedEvent_;
    SDL_PushEvent(&event);
  }
}

}  // namespace tessaril
