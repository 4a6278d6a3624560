#include "game/mixing/Mix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tessaril {
namespace {

// Per frame, how much of the way back to unity the limiter's gain goes: a time constant of
// 50 ms, so that after a loud moment the gain is nearly whole again a tenth of a second later.
const float kRelease = 1.0f - std::exp(-1.0f / (0.05f * mix::kFrequency));
// Near enough to unity to be unity, so that quiet sound passes sample for sample.
constexpr float kWhole = 0.9999f;

std::int16_t Clamp16(std::int64_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

void Limiter::Apply(std::span<const std::int32_t> sum, std::span<std::int16_t> out) {
  for (std::size_t frame = 0; frame + mix::kChannels <= sum.size(); frame += mix::kChannels) {
    std::int32_t peak = 0;
    for (int c = 0; c < mix::kChannels; ++c) peak = std::max(peak, std::abs(sum[frame + c]));
    if (gain_ < 1.0f) {
      gain_ += (1.0f - gain_) * kRelease;
      if (gain_ > kWhole) gain_ = 1.0f;
    }
    // The attack is at once: the frame over the ceiling is already brought under it.
    if (static_cast<float>(peak) * gain_ > static_cast<float>(mix::kCeiling))
      gain_ = static_cast<float>(mix::kCeiling) / static_cast<float>(peak);
    for (int c = 0; c < mix::kChannels; ++c) {
      const std::int32_t s = sum[frame + c];
      out[frame + c] =
          gain_ == 1.0f ? Clamp16(s) : Clamp16(std::lrint(static_cast<float>(s) * gain_));
    }
  }
}

void MixVoices(std::span<std::int16_t> out, std::span<const std::int16_t> music,
               std::span<Voice> voices, int voicesVolume, Limiter* limiter) {
  // Summed in 32 bits a piece at a time, so that loud moments are limited (or clip) instead of
  // wrapping around. The piece holds whole frames.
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
    if (limiter != nullptr) {
      limiter->Apply({sum.data(), count}, out.subspan(start, count));
    } else {
      for (std::size_t i = 0; i < count; ++i) out[start + i] = Clamp16(sum[i]);
    }
  }
}

void MixDesk::Play(std::span<const std::int16_t> sound) {
  if (sound.empty() || effectsVolume_ == 0) return;  // a sound nobody would hear takes no voice
  const auto voice =
      std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.Free(); });
  if (voice != voices_.end()) *voice = Voice{sound.data(), sound.size(), 0};
}

int MixDesk::VoicesPlaying() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.Free(); }));
}

void MixDesk::SetMusic(MusicSource* track) {
  music_ = track;
  musicState_ = track != nullptr ? MusicState::Stopped : MusicState::None;
  atStart_ = true;
  musicPlayed_ = 0;
  musicEndedAt_ = 0;
}

void MixDesk::PlayMusic() {
  // A track without sound was told once; playing it again would only tell it again.
  if (musicState_ == MusicState::Stopped) musicState_ = MusicState::Playing;
}

void MixDesk::StopMusic() {
  if (musicState_ == MusicState::Playing) musicState_ = MusicState::Stopped;
}

void MixDesk::SetMusicLevel(int volume, bool on) {
  musicVolume_ = std::clamp(volume, 0, 100);
  musicOn_ = on;
}

void MixDesk::SetEffectsLevel(int volume, bool on) {
  effectsVolume_ = on ? std::clamp(volume, 0, 100) : 0;
}

std::size_t MixDesk::ReadMusic(std::size_t count, bool& ended) {
  std::size_t got = 0;
  while (musicState_ == MusicState::Playing && got < count) {
    const std::size_t read = music_->Read({musicBuffer_.data() + got, count - got});
    got += read;
    musicPlayed_ += read;
    if (read > 0) atStart_ = false;
    if (got == count) break;
    // The end of the track (or a read error, which ends it too).
    ended = true;
    musicEndedAt_ = musicPlayed_;
    if (atStart_) {
      // Not a sample since the beginning: going round would only find the end again.
      musicState_ = MusicState::Ended;
      break;
    }
    music_->Rewind();
    atStart_ = true;
  }
  return got;
}

bool MixDesk::Fill(std::span<std::int16_t> out) {
  if (musicBuffer_.size() < out.size()) musicBuffer_.resize(out.size());
  bool ended = false;
  const std::size_t fromMusic = musicOn_ ? ReadMusic(out.size(), ended) : 0;
  if (musicVolume_ < 100) {
    for (std::size_t i = 0; i < fromMusic; ++i)
      musicBuffer_[i] = static_cast<std::int16_t>(musicBuffer_[i] * musicVolume_ / 100);
  }
  MixVoices(out, {musicBuffer_.data(), fromMusic}, voices_, effectsVolume_, &limiter_);
  return ended;
}

}  // namespace tessaril
