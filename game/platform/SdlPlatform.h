#pragma once
// The whole SDL back end: starts SDL and the sound device, owns every platform part
// and hands the core its Platform.
#include <SDL.h>

#include "game/drawing/FontLibrary.h"
#include "game/machine/Platform.h"
#include "game/platform/SdlAudio.h"
#include "game/platform/SdlClock.h"
#include "game/platform/SdlControllers.h"
#include "game/platform/SdlDisplay.h"
#include "game/platform/SdlEvents.h"
#include "game/platform/SdlForceFeedback.h"
#include "game/platform/SdlLoadingWindow.h"
#include "game/platform/SdlMessageBox.h"
#include "game/platform/SdlMusic.h"
#include "game/platform/SdlRecordDialog.h"

namespace tessaril {

// SDL's start and end. Throws std::runtime_error when the video cannot start.
class SdlLibraries {
 public:
  SdlLibraries();
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;
  // The user event the music's end hook posts.
  Uint32 MusicFinishedEvent() const { return musicFinished_; }

 private:
  Uint32 musicFinished_ = static_cast<Uint32>(-1);
};

// The player's levels, set in the mixer that both the sounds and the music play through.
class SdlSoundLevels final : public SoundLevels {
 public:
  explicit SdlSoundLevels(Mixer* mixer) : mixer_(mixer) {}  // nullptr: the game runs silent
  void SetMusicLevel(int volume, bool on) override {
    if (mixer_ != nullptr) mixer_->SetMusicLevel(volume, on);
  }
  void SetEffectsLevel(int volume, bool on) override {
    if (mixer_ != nullptr) mixer_->SetEffectsLevel(volume, on);
  }

 private:
  Mixer* mixer_;
};

class SdlPlatform {
 public:
  SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  Platform& Get() { return platform_; }
  SdlDisplay& Display() { return display_; }
  SdlRecordDialog& RecordDialog() { return recordDialog_; }
  SoundLevels& Levels() { return soundLevels_; }

 private:
  // Members are built in this order and torn down in the reverse one: fonts and SDL last.
  SdlLibraries libraries_;
  FontLibrary fonts_;
  SdlDisplay display_;
  SdlAudio audio_;
  SdlMusic music_;
  SdlSoundLevels soundLevels_;
  SdlControllers controllers_;
  SdlForceFeedback forceFeedback_;
  SdlEvents events_;
  SdlClock clock_;
  SdlLoadingWindow loadingWindow_;
  SdlRecordDialog recordDialog_;
  SdlMessageBox messages_;
  Platform platform_;
};

}  // namespace tessaril
