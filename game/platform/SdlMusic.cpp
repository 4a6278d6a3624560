#include "game/platform/SdlMusic.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "formats/AtomicFile.h"
#include "game/platform/MusicTrack.h"

namespace tessaril {

SdlMusic::SdlMusic(Mixer* mixer, Uint32 finishedEventType)
    : mixer_(mixer), finishedEvent_(finishedEventType) {}

SdlMusic::~SdlMusic() {
  if (track_) mixer_->SetMusic(nullptr, finishedEvent_);
}

void SdlMusic::Open(const std::filesystem::path& file) {
  const auto fail = [&](const std::string& reason) {
    throw std::runtime_error("Cannot open the music file '" + formats::PathText(file) +
                             "': " + reason);
  };
  // Only a regular file is taken: a named pipe in its place is refused instead of waited on,
  // and the track can be read on the audio thread without ever blocking for long.
  std::string reason;
  std::FILE* f = formats::OpenRegularFile(file, reason);
  if (f == nullptr) fail(reason);
  if (mixer_ == nullptr) {
    // Silent without a sound device, but a file that is not there is still an error.
    std::fclose(f);
    return;
  }
  if (track_) {
    mixer_->SetMusic(nullptr, finishedEvent_);
    track_.reset();
  }
  track_ =
      OpenMusicTrack(f, file, reason);  // closes the file with the track, or at once on failure
  if (!track_) fail(reason);
  mixer_->SetMusic(track_.get(), finishedEvent_);
}

void SdlMusic::Play() {
  // The mixer goes round the track by itself, without a gap; at each end the game is told, and
  // its Play here finds the track playing already.
  if (track_) mixer_->PlayMusic();
}

void SdlMusic::Stop() {
  if (track_) mixer_->StopMusic();
}

}  // namespace tessaril
