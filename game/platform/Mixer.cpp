#include "game/platform/Mixer.h"

#include <algorithm>
#include <cstring>
#include <limits>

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

void MixVoices(std::span<std::int16_t> out, std::span<const std::int16_t> music,
               std::span<Voice> voices, int voicesVolume) {
  // Summed in 32 bits a piece at a time, so that loud moments clip instead of wrapping around.
  constexpr std::size_t kPiece = 512;
  std::array<std::int32_t, kPiece> sum;
  for (std::size_t start = 0; start < out.size(); start += kPiece) {
    const std::size_t count = std::min(kPiece, out.size() - start);
    std::fill_n(sum.begin(), count, 0);
    if (start < music.size()) {
      const std::size_t fromMusic = std::min(count, music.size() - start);
      for (std::size_t i = 0; i < fromMusic; ++i) sum[i] = music[start + i];
    }
    for (Voice& voice : voices) {
      if (voice.Free()) continue;
      const std::size_t fromVoice = std::min(count, voice.length - voice.position);
      const std::int16_t* samples = voice.samples + voice.position;
      if (voicesVolume >= 100) {
        for (std::size_t i = 0; i < fromVoice; ++i) sum[i] += samples[i];
      } else if (voicesVolume > 0) {
        for (std::size_t i = 0; i < fromVoice; ++i) sum[i] += samples[i] * voicesVolume / 100;
      }
      voice.position += fromVoice;
      if (voice.position >= voice.length) voice = Voice{};
    }
    for (std::size_t i = 0; i < count; ++i)
      out[start + i] = static_cast<std::int16_t>(
          std::clamp<std::int32_t>(sum[i], std::numeric_limits<std::int16_t>::min(),
                                   std::numeric_limits<std::int16_t>::max()));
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
  mixer->musicBuffer_.resize(static_cast<std::size_t>(obtained.samples) * mix::kChannels);
  if (start) SDL_PauseAudioDevice(mixer->device_, 0);
  return mixer;
}

Mixer::~Mixer() {
  // Waits for a callback under way; none runs afterwards.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void Mixer::Play(std::span<const std::int16_t> sound) {
  if (sound.empty()) return;
  Lock lock(device_);
  if (effectsVolume_ == 0) return;  // a sound nobody would hear takes no voice
  const auto voice =
      std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.Free(); });
  if (voice != voices_.end()) *voice = Voice{sound.data(), sound.size(), 0};
}

int Mixer::VoicesPlaying() const {
  Lock lock(device_);
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.Free(); }));
}

void Mixer::SetMusic(MusicSource* track, Uint32 finishedEvent) {
  Lock lock(device_);
  music_ = track;
  musicState_ = track != nullptr ? MusicState::Stopped : MusicState::None;
  finishedEvent_ = finishedEvent;
  musicPlayed_ = 0;
}

void Mixer::PlayMusic() {
  Lock lock(device_);
  if (music_ == nullptr) return;
  if (musicState_ == MusicState::Ended) music_->Rewind();
  musicState_ = MusicState::Playing;
}

void Mixer::StopMusic() {
  Lock lock(device_);
  if (musicState_ == MusicState::Playing) musicState_ = MusicState::Stopped;
}

Mixer::MusicState Mixer::Music() const {
  Lock lock(device_);
  return musicState_;
}

std::uint64_t Mixer::MusicPlayed() const {
  Lock lock(device_);
  return musicPlayed_;
}

void Mixer::SetMusicLevel(int volume, bool on) {
  Lock lock(device_);
  musicVolume_ = std::clamp(volume, 0, 100);
  musicOn_ = on;
}

void Mixer::SetEffectsLevel(int volume, bool on) {
  Lock lock(device_);
  effectsVolume_ = on ? std::clamp(volume, 0, 100) : 0;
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
  for (std::size_t start = 0; start < out.size(); start += musicBuffer_.size()) {
    const std::size_t count = std::min(musicBuffer_.size(), out.size() - start);
    std::size_t fromMusic = 0;
    if (musicState_ == MusicState::Playing && musicOn_) {
      fromMusic = music_->Read({musicBuffer_.data(), count});
      musicPlayed_ += fromMusic;
      if (fromMusic < count) {
        musicState_ = MusicState::Ended;
        // SDL_PushEvent may be called from any thread; the main loop does the rest.
        if (finishedEvent_ != static_cast<Uint32>(-1)) {
          SDL_Event event{};
          event.type = finishedEvent_;
          SDL_PushEvent(&event);
        }
      }
    }
    if (musicVolume_ < 100) {
      for (std::size_t i = 0; i < fromMusic; ++i)
        musicBuffer_[i] = static_cast<std::int16_t>(musicBuffer_[i] * musicVolume_ / 100);
    }
    MixVoices(out.subspan(start, count), {musicBuffer_.data(), fromMusic}, voices_, effectsVolume_);
  }
}

}  // namespace tessaril
