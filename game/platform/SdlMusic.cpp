#include "game/platform/SdlMusic.h"

#include <SDL_mixer.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

namespace tessaril {
namespace {

// SDL_mixer's end hook is a plain function without user data, so the event type it posts has
// to live at file scope. It is written once, before the hook is installed.
std::atomic<Uint32> finishedEvent{static_cast<Uint32>(-1)};

// Runs on the audio thread: it only posts an event; the main loop does the rest.
void MusicFinished() {
  SDL_Event event{};
  event.type = finishedEvent.load();
  SDL_PushEvent(&event);
}

}  // namespace

SdlMusic::SdlMusic(bool mixerOpen, Uint32 finishedEventType) : mixerOpen_(mixerOpen) {
  finishedEvent.store(finishedEventType);
  if (mixerOpen_ && finishedEventType != static_cast<Uint32>(-1))
    Mix_HookMusicFinished(MusicFinished);
}

SdlMusic::~SdlMusic() {
  if (!mixerOpen_) return;
  Mix_HookMusicFinished(nullptr);
  Mix_HaltMusic();
  music_.reset();
}

void SdlMusic::Open(const std::filesystem::path& file) {
  if (!mixerOpen_) {
    // Silent without a sound device, but a file that is not there is still an error.
    if (!std::ifstream(file, std::ios::binary))
      throw std::runtime_error("Cannot open the music file '" + file.string() + "'");
    return;
  }
  Mix_HaltMusic();
  music_.reset(Mix_LoadMUS(file.c_str()));
  if (!music_)
    throw std::runtime_error("Cannot open the music file '" + file.string() +
                             "': " + Mix_GetError());
}

void SdlMusic::Play() {
  if (!music_) return;
  if (Mix_PlayingMusic() && Mix_PausedMusic()) {
    Mix_ResumeMusic();
  } else if (!Mix_PlayingMusic()) {
    Mix_PlayMusic(music_.get(), 1);  // once; the end hook asks the game whether to go again
  }
}

void SdlMusic::Stop() {
  if (music_ && Mix_PlayingMusic() && !Mix_PausedMusic()) Mix_PauseMusic();
}

}  // namespace tessaril
