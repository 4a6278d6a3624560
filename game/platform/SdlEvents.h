#pragma once
// The game's input as the core sees it: SDL events of the main window translated into mouse
// moves and clicks in playfield pixels, the virtual keys the game uses (Esc, Enter with the Alt
// state, F11, the space bar, the M and S keys by their place, and the arrows going down and
// coming up), typed characters one at a time, activation and
// the loss of the focus, the music's end and quitting;
// and the game controller that plays: its left stick's sideways push, its south, Start, Back
// and d-pad left and right buttons, and its going away. Controllers are opened as they are
// plugged in and closed as they are pulled out.
#include <SDL.h>

#include <deque>

#include "game/machine/Platform.h"
#include "game/platform/SdlControllers.h"

namespace tessaril {

class SdlDisplay;

class SdlEvents final : public EventSource {
 public:
  // musicEventType: the SDL user event the music's end hook posts.
  SdlEvents(SdlDisplay& display, Uint32 musicEventType, SdlControllers& controllers);
  bool PollEvent(InputEvent& event) override;

  // One SDL event as zero or more game events, appended to out. Public for tests.
  void Translate(const SDL_Event& sdlEvent, std::deque<InputEvent>& out);
  // Once SDL's queue is drained: what the game was last told of the controllers set right,
  // should another window's event loop have taken their events. Public for tests.
  void CatchUp(std::deque<InputEvent>& out);

 private:
  // The controller that plays, as last told to the game.
  struct Told {
    Sint16 stick = 0;
    bool left = false, right = false;
  };
  void TranslateController(const SDL_Event& e, std::deque<InputEvent>& out);
  void Stick(Sint16 value, std::deque<InputEvent>& out);
  void Button(ControllerButton button, bool down, std::deque<InputEvent>& out);
  // The controller that plays has gone or handed over: the game lets go of its stick and d-pad.
  void Gone(std::deque<InputEvent>& out);

  SdlDisplay& display_;
  Uint32 musicEventType_;
  SdlControllers& controllers_;
  Told told_;
  std::deque<InputEvent> pending_;
};

}  // namespace tessaril
