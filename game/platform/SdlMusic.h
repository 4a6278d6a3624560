#pragma once
// The background music (MP3 or WAV), streamed from its file through the game's mixer. Stop
// pauses, so the next Play goes on where the track stopped. The mixer loops the track, its
// beginning straight after its end; at each end it posts an SDL user event, which the event
// source turns into the core's MusicNotify. A track without any sound ends once.
#include <SDL.h>

#include <filesystem>
#include <memory>

#include "game/machine/Platform.h"
#include "game/platform/Mixer.h"

namespace tessaril {

class SdlMusic final : public MusicPlayer {
 public:
  // mixer: the open sound mixer, which must outlive the player; nullptr: none, the player stays
  // silent. finishedEventType: the SDL user event to post when the track ends.
  SdlMusic(Mixer* mixer, Uint32 finishedEventType);
  ~SdlMusic() override;
  SdlMusic(const SdlMusic&) = delete;
  SdlMusic& operator=(const SdlMusic&) = delete;

  void Open(const std::filesystem::path& file) override;
  void Play() override;
  void Stop() override;

 private:
  Mixer* mixer_;
  Uint32 finishedEvent_;
  std::unique_ptr<MusicSource> track_;
};

}  // namespace tessaril
