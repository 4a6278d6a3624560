#pragma once
// The game's input as the core sees it: SDL events of the main window translated into mouse
// moves and clicks in playfield pixels, the two virtual keys the game uses (Esc, Enter with
// the Alt state), typed characters one at a time, activation, the music's end and quitting.
#include <SDL.h>

#include <deque>

#include "game/engine/Platform.h"

namespace tessaril {

class SdlDisplay;

class SdlEvents final : public EventSource {
 public:
  // musicEventType: the SDL user event the music's end hook posts.
  SdlEvents(SdlDisplay& display, Uint32 musicEventType);
  bool PollEvent(InputEvent& event) override;

  // One SDL event as zero or more game events, appended to out. Public for tests.
  void Translate(const SDL_Event& sdlEvent, std::deque<InputEvent>& out);

 private:
  SdlDisplay& display_;
  Uint32 musicEventType_;
  std::deque<InputEvent> pending_;
};

}  // namespace tessaril
