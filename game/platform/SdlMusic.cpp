#include "game/platform/SdlMusic.h"

#include <SDL_mixer.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "formats/AtomicFile.h"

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

// The type the name announces, as SDL_mixer guesses it when it opens a file by name; from the
// content otherwise.
Mix_MusicType TypeByName(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".mp3") return MUS_MP3;
  if (extension == ".wav") return MUS_WAV;
  return MUS_NONE;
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
  const auto fail = [&](const std::string& reason) {
    throw std::runtime_error("Cannot open the music file '" + file.string() + "': " + reason);
  };
  // Opened here rather than by SDL_mixer from the name: only a regular file is taken, and a
  // named pipe in its place is refused instead of waited on.
  std::string reason;
  std::FILE* f = formats::OpenRegularFile(file, reason);
  if (f == nullptr) fail(reason);
  if (!mixerOpen_) {
    // Silent without a sound device, but a file that is not there is still an error.
    std::fclose(f);
    return;
  }
  Mix_HaltMusic();
  music_.reset();
  SDL_RWops* stream = SDL_RWFromFP(f, SDL_TRUE);
  if (stream == nullptr) {
    std::fclose(f);
    fail(SDL_GetError());
  }
  // The stream is closed with the music.
  music_.reset(Mix_LoadMUSType_RW(stream, TypeByName(file), SDL_TRUE));
  if (!music_) fail(Mix_GetError());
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
