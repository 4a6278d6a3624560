#pragma once
// The background music on SDL2_mixer (MP3 or WAV). Stop pauses, so the next Play goes on where
// the track stopped; a Play after the track has ended starts it again from the beginning. When
// the track ends, the mixer's hook posts an SDL user event, which the event source turns into
// the core's MusicNotify.
#include <SDL.h>

#include <filesystem>

#include "game/platform/SdlHandles.h"
#include "game/engine/Platform.h"

namespace tessaril {

class SdlMusic final : public MusicPlayer {
 public:
  // mixerOpen: whether the sound device is open; without it the player stays silent.
  // finishedEventType: the SDL user event to post when the track ends.
  SdlMusic(bool mixerOpen, Uint32 finishedEventType);
  ~SdlMusic() override;
  SdlMusic(const SdlMusic&) = delete;
  SdlMusic& operator=(const SdlMusic&) = delete;

  void Open(const std::filesystem::path& file) override;
  void Play() override;
  void Stop() override;

 private:
  bool mixerOpen_;
  sdl::MusicPtr music_;
};

}  // namespace tessaril
